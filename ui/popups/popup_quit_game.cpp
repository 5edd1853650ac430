/*
 * Wires the quit question's buttons on each showing: one ends the program, two just close the
 * popup.
 */
#include "ui/popups/popup_quit_game.h"

#include "engine/core/engine.h"

namespace slowshot {

void PopupQuitGame::OnShow() {
    Popup::OnShow();
    Wire("btnQuit", [this] {
        PlayClick();
        engine::Engine::Get().Quit();
    });
    Wire("btnCancel", [this] { ClickAndClose(); });
    Wire("btnClose", [this] { ClickAndClose(); });
}

}  // namespace slowshot
