// The device's back key over the popup layer: it pauses a run, closes the top popup (resuming a
// paused run), offers to quit from the menu, and leaves screens marked game-win alone.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "ui/popup_test_support.h"

namespace {

using slowshot::GameState;
using slowshot::PopupID;

class PopupBackKeyTest : public popup_test::PopupTest {};

TEST_F(PopupBackKeyTest, OnePressFromEachState) {
    struct Case {
        const char* name;
        GameState state;
        std::optional<PopupID> open;  // showing before the press
        // Applied to the popup named in `open`, so it has no effect in a case that opens none.
        bool markGameWin = false;     // the open popup ignores the back key
        GameState stateAfter;
        std::vector<PopupID> showingAfter;  // and not closing
        std::optional<PopupID> closing = std::nullopt;
    };
    // The state alone does not decide the result. In Pause, closing the pause popup returns to
    // Running, yet a marked popup in the same state keeps both itself and the pause. In Win,
    // closing the popup leaves the state as it was.
    const Case cases[] = {
        {"a run pauses", GameState::Running, std::nullopt, false, GameState::Pause, {PopupID::PopupPause}},
        {"the menu offers to quit",
         GameState::Start,
         std::nullopt,
         false,
         GameState::Start,
         {PopupID::PopupQuitGame}},
        {"a popup over the menu closes",
         GameState::Start,
         PopupID::PopupSetting,
         false,
         GameState::Start,
         {},
         PopupID::PopupSetting},
        {"the pause closes and the run goes on",
         GameState::Pause,
         PopupID::PopupPause,
         false,
         GameState::Running,
         {},
         PopupID::PopupPause},
        {"a screen over a won level closes",
         GameState::Win,
         PopupID::PopupWarning,
         false,
         GameState::Win,
         {},
         PopupID::PopupWarning},
        {"a game-win screen stays",
         GameState::Win,
         PopupID::PopupWarning,
         true,
         GameState::Win,
         {PopupID::PopupWarning}},
        {"a game-win screen keeps the pause",
         GameState::Pause,
         PopupID::PopupWarning,
         true,
         GameState::Pause,
         {PopupID::PopupWarning}},
        {"nothing to do after a loss", GameState::Lose, std::nullopt, false, GameState::Lose, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->OnSetupCamera(fakes.scene);  // a fresh scene: nothing showing
        // Set directly, and before the popup opens, so the press finds the state and the popup the
        // case describes.
        game.state = c.state;
        if (c.open) Open(*c.open).isPopupGameWin = c.markGameWin;
        popups->OnBackKey();
        EXPECT_EQ(game.state, c.stateAfter);
        std::vector<PopupID> showing;
        std::optional<PopupID> closing;
        // Showing() still lists a popup while its close clip plays, so closing ones are sorted
        // out; otherwise a popup that was just dismissed would look as if it had stayed.
        for (const slowshot::Popup* p : popups->Showing()) {
            if (p->isClosing())
                closing = p->popupID;
            else
                showing.push_back(p->popupID);
        }
        EXPECT_EQ(showing, c.showingAfter);
        EXPECT_EQ(closing, c.closing);
        // The popup instance is kept and used again by later cases, so the mark is removed rather
        // than left on it.
        if (c.open) popups->GetPopup(*c.open)->isPopupGameWin = false;
    }
}

TEST_F(PopupBackKeyTest, ASecondPressClosesThePauseAndResumesAtOnce) {
    game.state = GameState::Running;
    popups->OnBackKey();
    Wait(0.3f);
    popups->OnBackKey();
    // The state changes within the back key call itself, without waiting for the popup to be
    // hidden.
    EXPECT_EQ(game.state, GameState::Running) << "while the close clip still plays";
    const slowshot::Popup* pause = popups->GetPopup(PopupID::PopupPause);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->isClosing());
    WaitClosed();
    EXPECT_FALSE(pause->showing());
    // The Running assigned at the start is not in the list, so direct writes to game.state go
    // unrecorded. What remains is one entry for each press; a second Running from the close
    // listener would show up as a third.
    EXPECT_EQ(game.changes, (std::vector<GameState>{GameState::Pause, GameState::Running}))
        << "the pause's close listener does not change the state a second time";
}

TEST_F(PopupBackKeyTest, SettingsOverTheMenuCloseThenTheNextPressOffersToQuit) {
    game.state = GameState::Start;
    Open(PopupID::PopupSetting);
    popups->OnBackKey();
    // The first press only closes the settings. Waiting until they are hidden lets the second
    // press meet an empty layer, which is what leads to the quit offer.
    WaitClosed();
    EXPECT_FALSE(popups->hasPopup());
    popups->OnBackKey();
    EXPECT_TRUE(Showing(PopupID::PopupQuitGame));
}

TEST_F(PopupBackKeyTest, ThePressComesFromTheDeviceOnceThePreloadHasFinished) {
    engine::ScriptedEvents events;
    engine->SetPlatformEvents(&events);
    game.state = GameState::Start;
    popups->isInit = false;
    // The press is scheduled for the next frame and goes through the engine's event source instead
    // of a direct OnBackKey call; two steps are enough to reach that frame and handle it.
    events.At(engine::Time::frameCount() + 1, engine::ScriptedEvents::Action::Back);
    Step(2);
    EXPECT_FALSE(popups->hasPopup()) << "before the preload the back key is not the popups'";
    popups->isInit = true;
    events.At(engine::Time::frameCount() + 1, engine::ScriptedEvents::Action::Back);
    Step(2);
    EXPECT_TRUE(Showing(PopupID::PopupQuitGame));
    // `events` is a local object, so the engine has to let go of its pointer before the test
    // returns; otherwise it would be left pointing at a destroyed object.
    engine->SetPlatformEvents(nullptr);
}

}  // namespace
