// The popup layer's rules over the shipped templates: one instance each, opening and reopening,
// closing on real time, scene changes, the loading indicator and screens the game has no template for.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "ui/popup_test_support.h"
#include "ui/popups/popup_pause.h"
#include "ui/popups/popup_switch_mode.h"
#include "ui/popups/popup_warning.h"

namespace {

using popup_test::ScopedTimeScale;
using slowshot::Popup;
using slowshot::PopupCallbacks;
using slowshot::PopupID;
class PopupManagerTest : public popup_test::PopupTest {};

/// Counts what the listeners of showings hear.
struct Heard {
    int opened = 0, open = 0, close = 0;
    // The lambdas hold a pointer to this object, so a Heard has to outlive any showing that may
    // still call it.
    PopupCallbacks Callbacks() {
        return PopupCallbacks{.onOpened = [this](engine::Component&) { ++opened; },
                              .onOpen = [this] { ++open; },
                              .onClose = [this] { ++close; }};
    }
};

TEST_F(PopupManagerTest, OpeningAShowingPopupAgainDoesNothing) {
    Heard first, second;
    Popup* a = popups->OpenPopup(PopupID::PopupPause, first.Callbacks());
    // Returns the instance already showing and drops the second set of callbacks altogether, as
    // the counts below confirm for both opening and closing.
    Popup* b = popups->OpenPopup(PopupID::PopupPause, second.Callbacks());
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(first.open, 1);
    EXPECT_EQ(second.opened, 0) << "onOpened is not called for a popup already showing";
    EXPECT_EQ(engine->FindObjectsOfType<slowshot::PopupPause>(true).size(), 1u);
    a->Close();
    WaitClosed();
    EXPECT_EQ(first.close, 1);
    EXPECT_EQ(second.close, 0) << "the second call added no listener";
}

TEST_F(PopupManagerTest, AClosedPopupIsHiddenAfterItsClipOnRealTimeAndReusedNextTime) {
    Heard heard;
    Popup& pause = Open(PopupID::PopupPause, heard.Callbacks());
    // At scale 0 anything timed on game time would stand still, so the popup can only disappear if
    // its clip runs on real time.
    ScopedTimeScale paused(0.0f);
    pause.Close();
    EXPECT_TRUE(pause.showing());
    EXPECT_TRUE(pause.isClosing());
    // The two waits lie around the end of the 0.7 s clip: 0.65 s is just before it, and 0.65 + 0.1
    // = 0.75 s just after.
    Wait(Popup::kCloseSeconds - 0.05f);
    EXPECT_TRUE(pause.showing()) << "the close clip still plays";
    EXPECT_EQ(heard.close, 0);
    Wait(0.1f);
    EXPECT_FALSE(pause.showing()) << "0.7 s of real time, whatever the time scale";
    EXPECT_EQ(heard.close, 1);
    EXPECT_FALSE(popups->hasPopup());
    // The same address comes back: a closed popup is hidden, not destroyed, which is why
    // references such as `pause` stay usable after a close.
    EXPECT_EQ(popups->OpenPopup(PopupID::PopupPause), &pause);
}

TEST_F(PopupManagerTest, ReopeningAClosingPopupCallsTheCloseOff) {
    struct Case {
        const char* name;
        bool current;  // closed by CloseCurrentPopup, whose second close comes 0.1 s later
    };
    for (const Case c : {Case{"Close", false}, Case{"CloseCurrentPopup", true}}) {
        SCOPED_TRACE(c.name);
        Heard before, after;
        Popup& pause = Open(PopupID::PopupPause, before.Callbacks());
        if (c.current)
            popups->CloseCurrentPopup();
        else
            pause.Close();
        // Shorter than the 0.1 s before CloseCurrentPopup's second close, so the reopening falls
        // between the two, and that late close must not take down the new showing.
        Wait(0.05f);
        EXPECT_EQ(popups->OpenPopup(PopupID::PopupPause, after.Callbacks()), &pause);
        EXPECT_EQ(after.opened, 1);
        EXPECT_FALSE(pause.isClosing());
        // Long enough for a leftover close to finish, so a popup still showing afterwards proves
        // that it was called off and not merely delayed.
        WaitClosed();
        EXPECT_TRUE(pause.showing());
        EXPECT_FALSE(pause.isClosing());
        EXPECT_EQ(before.close, 0) << "the listeners of the showing that closed are gone";
        EXPECT_EQ(after.close, 0);
        // Besides showing that closing works again, this ends the showing before `after`, which
        // its callbacks point to, goes out of scope.
        pause.Close();
        WaitClosed();
        EXPECT_EQ(after.close, 1);
        EXPECT_EQ(before.close, 0);
    }
}

TEST_F(PopupManagerTest, APopupShownAgainByItsOwnCloseListenerStaysShown) {
    // A warning that leads to another warning.
    int shown = 0;
    auto& warning = Open<slowshot::PopupWarning>(
        PopupID::PopupWarning, PopupCallbacks{.onClose = [&] {
            // The popup is opened again from inside its own close listener, while the close is
            // still being finished. The rest of that close must not hide the new showing. The new
            // callbacks have no onClose, so the chain ends after one round and `shown` stays at 1.
            popups->OpenPopup(PopupID::PopupWarning, PopupCallbacks{.onOpened = [&](engine::Component& p) {
                                  ++shown;
                                  static_cast<slowshot::PopupWarning&>(p).OnSetText("second", "Warning");
                              }});
        }});
    warning.Close();
    WaitClosed();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(warning.showing());
    EXPECT_FALSE(warning.isClosing());
    ASSERT_TRUE(warning.txtDesc);
    EXPECT_EQ(warning.txtDesc->text(), "second");
}

TEST_F(PopupManagerTest, SkipCloseKeepsThePopupUpUntilItShowsAgain) {
    Heard heard;
    Popup& pause = Open(PopupID::PopupPause, heard.Callbacks());
    // With this set, Close still marks the popup as closing but never hides it or tells its
    // listeners. Further closes, directly or through CloseCurrentPopup, change nothing.
    pause.skipClose = true;
    pause.Close();
    pause.Close();
    WaitClosed();
    EXPECT_TRUE(pause.showing());
    EXPECT_TRUE(pause.isClosing());
    EXPECT_EQ(heard.close, 0);
    popups->CloseCurrentPopup();
    WaitClosed();
    EXPECT_TRUE(pause.showing());

    // Shown again, a close works again.
    EXPECT_EQ(popups->OpenPopup(PopupID::PopupPause), &pause);
    EXPECT_FALSE(pause.isClosing());
    // Opening the popup again has ended the closing state; the flag is lowered here so that the
    // next close can run through to hiding it.
    pause.skipClose = false;
    pause.Close();
    WaitClosed();
    EXPECT_FALSE(pause.showing());
}

TEST_F(PopupManagerTest, ANewSceneHidesEveryPopupAndItsListenersNeverFire) {
    Heard pause, warning;
    Popup& p = Open(PopupID::PopupPause, pause.Callbacks());
    Popup& w = Open(PopupID::PopupWarning, warning.Callbacks());
    w.Close();  // mid-close when the scene changes
    // Less than the 0.7 s clip, so the warning's close is still pending when the scene is
    // replaced.
    Wait(0.2f);
    // A new context over the same services stands for entering another scene.
    popups->OnSetupCamera(std::make_shared<slowshot::SceneContext>(fakes.scene->services));
    EXPECT_FALSE(p.showing());
    EXPECT_FALSE(w.showing());
    EXPECT_FALSE(popups->hasPopup());
    WaitClosed();
    // Checked after a full close wait, so the warning's pending close has had its chance to fire
    // and did not.
    EXPECT_EQ(pause.close + warning.close, 0) << "hidden without telling the listeners";

    Heard next;
    popups->OpenPopup(PopupID::PopupPause, next.Callbacks());
    // `p` is the instance that was just opened again, so this closes the new showing, and only the
    // listeners passed with that one may hear it.
    p.Close();
    WaitClosed();
    EXPECT_EQ(pause.open, 1) << "the old showing's onOpen is not raised again";
    EXPECT_EQ(pause.close, 0);
    EXPECT_EQ(next.close, 1);
}

TEST_F(PopupManagerTest, CloseCurrentPopupClosesTheTopmostUnlessItIsMarkedGameWin) {
    Popup& pause = Open(PopupID::PopupPause);
    Popup& warning = Open(PopupID::PopupWarning);
    EXPECT_EQ(popups->Top(), &warning);
    popups->CloseCurrentPopup();
    EXPECT_TRUE(warning.isClosing());
    EXPECT_FALSE(pause.isClosing());
    WaitClosed();

    // The earlier close only hid the warning, so this shows the same instance and the `warning`
    // reference can be marked and checked again.
    popups->OpenPopup(PopupID::PopupWarning);
    warning.isPopupGameWin = true;
    // The mark stops the call altogether. It does not look further down for another popup to
    // close, which would take away the pause under a screen that has to stay.
    popups->CloseCurrentPopup();
    WaitClosed();
    EXPECT_TRUE(warning.showing());
    EXPECT_FALSE(warning.isClosing());
    EXPECT_TRUE(pause.showing()) << "nor does it close the one below";
    EXPECT_FALSE(pause.isClosing());
}

TEST_F(PopupManagerTest, OpeningAHiddenPopupPutsItOnTop) {
    Popup& pause = Open(PopupID::PopupPause);
    Popup& warning = Open(PopupID::PopupWarning);
    pause.Close();
    WaitClosed();
    // The pause was opened first and so lay under the warning; opening it again has to move it
    // above a popup that has been showing all the time.
    Open(PopupID::PopupPause);
    EXPECT_EQ(popups->Top(), &pause);
    ASSERT_TRUE(pause.canvas() && warning.canvas());
    EXPECT_GT(pause.canvas()->sortOrder, warning.canvas()->sortOrder) << "drawn and touched first";
}

TEST_F(PopupManagerTest, OpenSyncShowsTheLoadingIndicatorUntilTheScreenOpensAfterItsDelayInRealTime) {
    ScopedTimeScale paused(0.0f);
    Heard heard;
    // The last argument is the delay in seconds between the template being loaded and the screen
    // opening. The indicator covers the loading and the delay.
    popups->OpenSyncPopup(PopupID::PopupSwitchMode, heard.Callbacks(), 1.0f);
    EXPECT_TRUE(Showing(PopupID::PopupLoading));
    // 0.8 s is still inside the 1 s delay; the later 0.4 s brings the total to 1.2 s, past it.
    Wait(0.8f);
    EXPECT_TRUE(Showing(PopupID::PopupLoading));
    EXPECT_FALSE(Showing(PopupID::PopupSwitchMode));
    EXPECT_EQ(heard.opened, 0);
    Wait(0.4f);
    EXPECT_TRUE(Showing(PopupID::PopupSwitchMode)) << "1 s after the load, even at time scale 0";
    EXPECT_EQ(heard.opened, 1);
    EXPECT_EQ(heard.open, 1);
    EXPECT_TRUE(popups->GetPopup(PopupID::PopupLoading)->isClosing()) << "closed as the screen opened";
    WaitClosed();
    EXPECT_FALSE(Showing(PopupID::PopupLoading));
    // With the indicator hidden, the opened screen is what the back key and CloseCurrentPopup
    // would act on.
    EXPECT_EQ(popups->Top(), popups->GetPopup(PopupID::PopupSwitchMode));
}

TEST_F(PopupManagerTest, OpenSyncOfALoadedPopupOpensAtOnceWithoutTheIndicator) {
    // Opening and closing it once leaves the template loaded, which is what the next call relies
    // on.
    Popup& warning = Open(PopupID::PopupWarning);
    warning.Close();
    WaitClosed();
    Heard heard;
    popups->OpenSyncPopup(PopupID::PopupWarning, heard.Callbacks(), 1.0f);
    // No frame has passed since the call: for a loaded popup the 1 s delay is skipped too, not
    // only the indicator.
    EXPECT_TRUE(warning.showing());
    EXPECT_EQ(heard.opened, 1);
    EXPECT_FALSE(Showing(PopupID::PopupLoading));
}

TEST_F(PopupManagerTest, TwoOpenSyncCallsWhileTheTemplateLoadsMakeOneScreen) {
    Heard first, second;
    popups->OpenSyncPopup(PopupID::PopupSwitchMode, first.Callbacks(), 0.5f);
    // One frame lets the first load get under way, so the second call arrives while it is running.
    Step();
    popups->OpenSyncPopup(PopupID::PopupSwitchMode, second.Callbacks(), 0.5f);
    Wait(1.0f);
    EXPECT_EQ(engine->FindObjectsOfType<slowshot::PopupSwitchMode>(true).size(), 1u);
    EXPECT_TRUE(Showing(PopupID::PopupSwitchMode));
    // The sum is checked because either caller's listener may be the one that hears the opening;
    // what matters is that it happens once.
    EXPECT_EQ(first.opened + second.opened, 1) << "shown once";
    WaitClosed();
    EXPECT_FALSE(Showing(PopupID::PopupLoading));
}

TEST_F(PopupManagerTest, AScreenWithoutATemplateSaysSoOnceAndReportsItselfClosed) {
    // PopupShop is a screen of the game without a template in this build.
    engine::ScopedLogCapture log;
    Heard heard;
    // No popup comes back, yet onClose is called. A caller that continues its flow in onClose
    // would otherwise wait for a screen that never appears.
    EXPECT_EQ(popups->OpenPopup(PopupID::PopupShop, heard.Callbacks()), nullptr);
    EXPECT_EQ(heard.close, 1) << "at once, so the flow that waits for it goes on";
    EXPECT_EQ(heard.opened, 0);
    EXPECT_FALSE(popups->CanOpen("PopupShop"));

    popups->OpenSyncPopup(PopupID::PopupShop, heard.Callbacks(), 1.0f);
    // The failure of the asynchronous path is reported within a few frames, not inside the call.
    // The same Heard serves both attempts, so its count goes from 1 to 2.
    Step(3);
    EXPECT_EQ(heard.close, 2);
    WaitClosed();
    EXPECT_FALSE(Showing(PopupID::PopupLoading)) << "the indicator goes with the failed load";
    int said = 0;
    // The comparison adds 1 for each captured line that holds the message; two failed attempts
    // must still give a total of 1.
    for (const auto& line : log.lines()) said += line.find("PopupShop cannot open") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";
}

TEST_F(PopupManagerTest, AnUnknownNameOpensNothingAndReportsItselfClosed) {
    engine::ScopedLogCapture log;
    int closed = 0;
    // Opening by name follows the same rule as a missing template: the close listener runs inside
    // the call, so no wait is needed before the check.
    popups->OpenPopup("PopupNobody", PopupCallbacks{.onClose = [&] { ++closed; }});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("no popup is called 'PopupNobody'"));
    EXPECT_FALSE(popups->hasPopup());
}

}  // namespace
