/*
 * Wires the home and resume buttons on each showing; Wire replaces handlers, so they do not pile
 * up.
 */
#include "ui/popups/popup_pause.h"

#include "common/i_game_manager.h"

namespace slowshot {

void PopupPause::OnShow() {
    Popup::OnShow();
    Wire("btnHome", [this] { OnHome(); });
    Wire("btnResume", [this] { OnResume(); });
}

void PopupPause::OnHome() {
    ClickAndClose();
    if (IGameManager* game = gameManager()) game->Reload();
}

void PopupPause::OnResume() {
    ClickAndClose();
    IGameManager* game = gameManager();
    // Checked after closing, so a game in another state is left alone.
    if (game && game->State() == GameState::Pause) game->ChangeState(GameState::Running);
}

}  // namespace slowshot
