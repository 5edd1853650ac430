// The small screens of the game flow: pause, quit, update, warning and coming soon.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "ui/popup_test_support.h"
#include "ui/popups/popup_warning.h"

namespace {

using slowshot::GameState;
using slowshot::PopupCallbacks;
using slowshot::PopupID;

class PopupGameFlowTest : public popup_test::PopupTest {};

TEST_F(PopupGameFlowTest, PauseHomeReloadsTheLevelAndResumeGoesOn) {
    struct Case {
        const char* button;
        GameState state;
        GameState stateAfter;
        int reloads;
    };
    // Home asks for a reload and leaves the state at Pause, whereas Resume changes the state and
    // reloads nothing. The popup closes in all the cases, including the one where there is no run
    // to resume.
    const Case cases[] = {
        {"btnHome", GameState::Pause, GameState::Pause, 1},
        {"btnResume", GameState::Pause, GameState::Running, 0},
        {"btnResume", GameState::Start, GameState::Start, 0},  // only a paused run resumes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::string(slowshot::ToString(c.state)));
        game.state = c.state;
        // The counter is shared by the cases, so without the reset the reload from btnHome would
        // still be counted under btnResume.
        game.reloads = 0;
        slowshot::Popup& pause = Open(PopupID::PopupPause);
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(pause.isClosing());
        EXPECT_EQ(game.state, c.stateAfter);
        EXPECT_EQ(game.reloads, c.reloads);
        EXPECT_EQ(fakes.services.Played("Button_Click"), 1);
        WaitClosed();
        // Played counts over the whole log, so a log left uncleared would make the next case's
        // single click count as 2.
        fakes.services.sounds.clear();
    }
}

TEST_F(PopupGameFlowTest, QuitEndsTheProgramAtOnceAndCancelStays) {
    Open(PopupID::PopupQuitGame);
    ASSERT_TRUE(Click("btnCancel"));
    // Cancel is checked first because the quit request is read from the same engine in both
    // halves; after btnQuit it could no longer show that cancelling asks for nothing.
    EXPECT_FALSE(engine->quitRequested());
    WaitClosed();
    Open(PopupID::PopupQuitGame);
    ASSERT_TRUE(Click("btnQuit"));
    // No frame is stepped between the click and this check, so the request has to be made inside
    // the click handler.
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(PopupGameFlowTest, TheUpdateIsOptionalOnlyWhenTheRemoteConfigurationSaysSo) {
    struct Case {
        const char* name;
        std::optional<int> typeUpdate;
        bool optional;
    };
    const Case cases[] = {{"no remote value", std::nullopt, false},
                          {"type 0", 0, false},
                          {"type 1", 1, true},
                          {"type 2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Erased first so that "no remote value" really means a missing key, whatever the order of
        // the cases.
        fakes.services.remoteInts.erase("type_update");
        if (c.typeUpdate) fakes.services.remoteInts["type_update"] = *c.typeUpdate;
        int closed = 0;
        // The callback runs when the popup has closed, not when it opens; the count below is 1 for
        // an optional update and stays 0 for a forced one.
        popups->ShowPopupUpdateGame([&] { ++closed; });
        Wait(0.3f);
        slowshot::Popup* update = popups->GetPopup(PopupID::PopupUpdateGame);
        ASSERT_TRUE(update && update->showing());
        // Click returns whether the button could be pressed, so a forced update is one whose close
        // button cannot be. Only the value 1 gives a usable button; a missing value, 0 and 2 do
        // not.
        EXPECT_EQ(Click("objButtonClose"), c.optional);
        if (!c.optional) popups->OnBackKey();  // nor may the back key skip it
        WaitClosed();
        EXPECT_EQ(update->showing(), !c.optional);
        EXPECT_EQ(closed, c.optional ? 1 : 0) << "the pre-loading scene goes on once it has closed";
        // A forced update is still showing here and has no other way out. The scene change hides
        // it without running its callback, which refers to this pass's `closed` and must not run
        // once the pass has ended.
        popups->OnSetupCamera(fakes.scene);
    }
}

TEST_F(PopupGameFlowTest, GoToStoreOpensTheStorePageAndStays) {
    slowshot::Popup& update = Open(PopupID::PopupUpdateGame);
    ASSERT_TRUE(Click("btnGoStore"));
    EXPECT_EQ(fakes.services.storePageOpened, 1);
    EXPECT_EQ(fakes.services.Played("Button_Click"), 1);
    EXPECT_TRUE(update.showing());
    // The player may come back from the store without updating, so pressing the button does not
    // count as closing the screen.
    EXPECT_FALSE(update.isClosing());
}

TEST_F(PopupGameFlowTest, AWarningShowsItsTextsAndClosesWithItsButton) {
    auto& warning = Open<slowshot::PopupWarning>(
        PopupID::PopupWarning, PopupCallbacks{.onOpened = [](engine::Component& p) {
            // The description comes first and the title second: the first argument ends up in
            // txtDesc, the second in txtTitle. The cast is needed because listeners receive the
            // popup as a plain engine::Component.
            static_cast<slowshot::PopupWarning&>(p).OnSetText("Video ads is not ready yet.Please try again!",
                                                              "Warning");
        }});
    ASSERT_TRUE(warning.txtTitle && warning.txtDesc);
    EXPECT_EQ(warning.txtTitle->text(), "Warning");
    EXPECT_EQ(warning.txtDesc->text(), "Video ads is not ready yet.Please try again!");
    ASSERT_TRUE(Click("btnClose"));
    EXPECT_TRUE(warning.isClosing());
    EXPECT_EQ(fakes.services.Played("Button_Click"), 1);
}

TEST_F(PopupGameFlowTest, ComingSoonAsksForARatingSilentlyAndKeepsItsButtonsAcrossShowings) {
    // The second pass shows that the buttons still answer after the popup has been hidden and
    // shown again, and not only the first time.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        slowshot::Popup& soon = Open(PopupID::PopupComingSoon);
        ASSERT_TRUE(Click("btnRateUs"));
        EXPECT_TRUE(Showing(PopupID::PopupRateGame));
        EXPECT_EQ(popups->Top(), popups->GetPopup(PopupID::PopupRateGame)) << "over the closing notice";
        EXPECT_TRUE(soon.isClosing());
        EXPECT_EQ(fakes.services.Played("Button_Click"), 0);
        // Hides both the rating screen and the closing notice, so the next pass starts with
        // nothing showing.
        popups->OnSetupCamera(fakes.scene);
    }
    slowshot::Popup& soon = Open(PopupID::PopupComingSoon);
    ASSERT_TRUE(Click("btnClose"));
    EXPECT_TRUE(soon.isClosing());
    // Only btnRateUs leads to the rating screen; closing the notice does not.
    EXPECT_FALSE(Showing(PopupID::PopupRateGame));
    EXPECT_EQ(fakes.services.Played("Button_Click"), 0);
}

}  // namespace
