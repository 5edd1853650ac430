// Every menu popup over its shipped template: it finds each widget it works with, and each of its
// buttons and switches can be pressed as the player would and does its job.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "ui/popup_test_support.h"

namespace {

using slowshot::Popup;
using slowshot::PopupID;

class PopupScreensTest : public popup_test::PopupTest {
protected:
    PopupScreensTest() {
        // Runs after the PopupTest constructor has put the popup layer up, and before any popup
        // opens, so the screens find these values when they read them.
        fakes.services.remoteInts["type_update"] = 1;  // the update's close button shows
        // With an id set, the settings screen shows its txtUserID line.
        fakes.services.backendId = "A1B2";
    }
};

TEST_F(PopupScreensTest, EachScreenFindsItsWidgetsWithoutAWord) {
    for (PopupID id : {PopupID::PopupLoading, PopupID::PopupSetting, PopupID::PopupPause,
                       PopupID::PopupQuitGame, PopupID::PopupRateGame, PopupID::PopupUpdateGame,
                       PopupID::PopupWarning, PopupID::PopupSwitchMode, PopupID::PopupComingSoon}) {
        // Names the popup in each failure below, since the loop body is shared.
        SCOPED_TRACE(std::string(slowshot::ToString(id)));
        // Starts before Open, so what loading, binding and the opening clip log is caught. The
        // lines are read before Close, so the close itself is not part of the check.
        engine::ScopedLogCapture log;
        Popup& popup = Open(id);
        EXPECT_TRUE(popup.showing());
        for (const std::string& line : log.lines()) ADD_FAILURE() << line;
        popup.Close();
        WaitClosed();
    }
}

TEST_F(PopupScreensTest, EveryButtonCanBePressedAndDoesItsJob) {
    // One press and its proof. `done` is asked right after the press with no frame in between, so
    // it must look at what the press does at once. `clickSound` false means Button_Click must not
    // play at all.
    struct Case {
        PopupID popup;
        const char* widget;
        std::function<bool(const popup_test::PopupTest&)> done;
        bool clickSound = true;
    };
    // Asks for isClosing rather than for a hidden popup, because the close clip has yet to run
    // when `done` is called.
    auto closing = [](PopupID id) {
        return [id](const popup_test::PopupTest& t) {
            const Popup* p = t.popups->GetPopup(id);
            return p && p->isClosing();
        };
    };
    // Looks for a line among the calls recorded since the log was cleared. The string is taken by
    // value, as the returned lambda is stored in the table and outlives this call.
    auto said = [](std::string line) {
        return [line](const popup_test::PopupTest& t) { return t.calls.Has(line); };
    };
    // The volume rows expect 0 after one press, so those switches must start on. The reload row
    // wants a total of exactly 1, so no row before it may reload the game.
    const Case cases[] = {
        {PopupID::PopupSetting, "toggleHaptic", said("haptics off"), false},
        {PopupID::PopupSetting, "toggleSounds", said("sound volume 0.000000"), false},
        {PopupID::PopupSetting, "toggleMusic", said("music volume 0.000000"), false},
        {PopupID::PopupSetting, "btnClose", closing(PopupID::PopupSetting)},
        {PopupID::PopupPause, "btnHome", [](const popup_test::PopupTest& t) { return t.game.reloads == 1; }},
        {PopupID::PopupPause, "btnResume", closing(PopupID::PopupPause)},
        {PopupID::PopupQuitGame, "btnQuit",
         [](const popup_test::PopupTest&) { return engine::Engine::Get().quitRequested(); }},
        {PopupID::PopupQuitGame, "btnCancel", closing(PopupID::PopupQuitGame)},
        {PopupID::PopupQuitGame, "btnClose", closing(PopupID::PopupQuitGame)},
        {PopupID::PopupRateGame, "btnStar1", said("sound Button_Click")},
        {PopupID::PopupRateGame, "btnStar2", said("sound Button_Click")},
        {PopupID::PopupRateGame, "btnStar3", said("sound Button_Click")},
        {PopupID::PopupRateGame, "btnStar4", said("sound Button_Click")},
        {PopupID::PopupRateGame, "btnStar5", said("sound Button_Click")},
        {PopupID::PopupRateGame, "btnRate",
         [](const popup_test::PopupTest& t) {
             // No star is pressed in this showing, and the press must answer with the Nudge clip.
             // A clip's name is gone from current() once it has played out, so it is read straight
             // after the press.
             const Popup* p = t.popups->GetPopup(PopupID::PopupRateGame);
             return p && p->canvas()->clips().current() == "Nudge";
         }},
        {PopupID::PopupRateGame, "btnLater", closing(PopupID::PopupRateGame)},
        {PopupID::PopupRateGame, "btnClose", closing(PopupID::PopupRateGame)},
        {PopupID::PopupUpdateGame, "btnGoStore", said("store page")},
        {PopupID::PopupUpdateGame, "objButtonClose", closing(PopupID::PopupUpdateGame)},
        {PopupID::PopupWarning, "btnClose", closing(PopupID::PopupWarning)},
        {PopupID::PopupSwitchMode, "btnNormal", closing(PopupID::PopupSwitchMode)},
        {PopupID::PopupSwitchMode, "btnHeadShot",
         [](const popup_test::PopupTest& t) {
             return t.fakes.services.mode == slowshot::GameMode::Head_Shot;
         }},
        {PopupID::PopupSwitchMode, "btnClose", closing(PopupID::PopupSwitchMode)},
        {PopupID::PopupComingSoon, "btnClose", closing(PopupID::PopupComingSoon), false},
        {PopupID::PopupComingSoon, "btnRateUs",
         [](const popup_test::PopupTest& t) { return t.Showing(PopupID::PopupRateGame); }, false},
    };
    // One fixture serves all the cases, so what a case leaves behind has to be cleared by the
    // steps at the end of the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(slowshot::ToString(c.popup)) + " " + c.widget);
        Popup& popup = Open(c.popup);
        // Cleared after Open, so a line from the opening cannot pass for the result of the press.
        calls.lines.clear();
        const int clicks = fakes.services.Played("Button_Click");
        // A failed press ends the whole test, not just this case.
        ASSERT_TRUE(Click(c.widget)) << "not there, covered or not interactable";
        EXPECT_TRUE(c.done(*this));
        EXPECT_EQ(fakes.services.Played("Button_Click") - clicks, c.clickSound ? 1 : 0);
        // Back to a menu with nothing open for the next case.
        popups->OnSetupCamera(fakes.scene);
        // The Head_Shot row changes the mode in memory at the press; without this the next case
        // would start in that mode.
        fakes.services.mode = slowshot::GameMode::Normal;
        EXPECT_FALSE(popup.showing());
    }
}

}  // namespace
