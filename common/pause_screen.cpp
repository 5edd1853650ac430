/*
 * Pauses through the game manager and resumes it from the popup's close callback, which reads the
 * weak handle again because the manager may be gone by then.
 */
#include "common/pause_screen.h"

namespace slowshot {

void PauseIntoPauseScreen(const engine::Handle<IGameManager>& game, IPopups& popups) {
    IGameManager* gm = game.Get();
    if (!gm) return;
    gm->ChangeState(GameState::Pause);
    popups.OpenPopup("PopupPause", {.onClose = [game] {
                         IGameManager* g = game.Get();
                         if (g && g->State() == GameState::Pause) g->ChangeState(GameState::Running);
                     }});
}

}  // namespace slowshot
