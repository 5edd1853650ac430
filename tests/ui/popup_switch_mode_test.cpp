// The mode switch: the levels of both modes, one change per showing, saved and reloaded only once
// the screen has closed with a new mode.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "ui/popup_test_support.h"
#include "ui/popups/popup_switch_mode.h"

namespace {

using slowshot::GameMode;
using slowshot::PopupID;
using slowshot::PopupSwitchMode;

class PopupSwitchModeTest : public popup_test::PopupTest {
public:
    PopupSwitchModeTest() {
        // The two levels differ, so texts swapped between the modes would be noticed.
        fakes.services.userLevel = 46;
        fakes.services.headShotLevel = 3;
    }
};

TEST_F(PopupSwitchModeTest, ShowsTheLevelOfEachModeAndFramesTheActiveOne) {
    // Runs with both modes active. A screen that left the mode on the last one it read a level for
    // would pass in one round and fail in the other.
    for (GameMode active : {GameMode::Normal, GameMode::Head_Shot}) {
        SCOPED_TRACE(active == GameMode::Normal ? "Normal" : "Head_Shot");
        fakes.services.mode = active;
        auto& screen = Open<PopupSwitchMode>(PopupID::PopupSwitchMode);
        ASSERT_TRUE(screen.txtLevelNormal && screen.txtLevelHeadShot);
        EXPECT_EQ(screen.txtLevelNormal->text(), "Level 46");
        EXPECT_EQ(screen.txtLevelHeadShot->text(), "Level 3");
        EXPECT_EQ(fakes.services.mode, active) << "the mode is back once the levels are read";
        EXPECT_EQ(screen.modeCache, active);
        ASSERT_TRUE(screen.imgSelectNormal && screen.imgSelectHeadShot);
        EXPECT_EQ(screen.imgSelectNormal->active(), active == GameMode::Normal);
        EXPECT_EQ(screen.imgSelectHeadShot->active(), active == GameMode::Head_Shot);
        // Takes the popup down without a press or a Close, so the next round opens it afresh with
        // the other mode set beforehand.
        popups->OnSetupCamera(fakes.scene);
    }
}

// The in-memory mode changes at the press, while the save and the reload wait for the end of the
// close. Between the two, the other button can still be pressed.
TEST_F(PopupSwitchModeTest, PressingBothModesQuicklyChangesTheModeOnce) {
    auto& screen = Open<PopupSwitchMode>(PopupID::PopupSwitchMode);
    ASSERT_TRUE(Click("btnHeadShot"));
    // Click runs a single frame first, so the closing screen is still up and the button can be
    // hit. The press is taken and makes its sound, but leaves the mode alone.
    ASSERT_TRUE(Click("btnNormal")) << "still on the screen while it closes";
    EXPECT_EQ(fakes.services.mode, GameMode::Head_Shot) << "the second press is ignored";
    EXPECT_TRUE(screen.imgSelectHeadShot->active());
    EXPECT_EQ(fakes.services.Played("Button_Click"), 2);
    EXPECT_EQ(calls.Count("profile Save"), 0) << "nothing is saved before the screen has closed";
    EXPECT_EQ(game.reloads, 0);

    WaitClosed();
    EXPECT_FALSE(screen.showing());
    EXPECT_EQ(fakes.services.savedMode, GameMode::Head_Shot);
    // The mode has to reach the profile before Save, or the old mode would be what is stored.
    EXPECT_LT(calls.IndexOf("profile gameMode Head_Shot"), calls.IndexOf("profile Save"));
    EXPECT_EQ(calls.Count("profile Save"), 1);
    EXPECT_EQ(game.reloads, 1);
}

// Normal is the mode in force from the start, so btnNormal chooses what is already active. Both
// rounds share one fixture, so the zero counts at the end cover the two together.
TEST_F(PopupSwitchModeTest, ClosingOrChoosingTheActiveModeChangesNothing) {
    for (const char* button : {"btnClose", "btnNormal"}) {
        SCOPED_TRACE(button);
        auto& screen = Open<PopupSwitchMode>(PopupID::PopupSwitchMode);
        ASSERT_TRUE(Click(button));
        WaitClosed();
        EXPECT_FALSE(screen.showing());
        EXPECT_EQ(fakes.services.mode, GameMode::Normal) << "the in-memory mode stays";
        EXPECT_EQ(fakes.services.savedMode, GameMode::Normal);
        EXPECT_EQ(calls.Count("profile Save"), 0);
        EXPECT_EQ(game.reloads, 0);
    }
}

TEST_F(PopupSwitchModeTest, EachShowingMayChangeTheModeOnceAgain) {
    Open<PopupSwitchMode>(PopupID::PopupSwitchMode);
    ASSERT_TRUE(Click("btnHeadShot"));
    WaitClosed();
    // The first change must not block this showing. If the one-change guard were kept from before,
    // the press on btnNormal would be ignored and the mode would stay Head_Shot.
    Open<PopupSwitchMode>(PopupID::PopupSwitchMode);
    ASSERT_TRUE(Click("btnNormal"));
    WaitClosed();
    EXPECT_EQ(fakes.services.mode, GameMode::Normal);
    EXPECT_EQ(fakes.services.savedMode, GameMode::Normal);
    // One reload for the change to Head_Shot and one for the change back.
    EXPECT_EQ(game.reloads, 2);
}

}  // namespace
