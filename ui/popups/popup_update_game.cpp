#include "ui/popups/popup_update_game.h"

#include "engine/ui/button.h"

namespace slowshot {

void PopupUpdateGame::OnShow() {
    Popup::OnShow();
    const bool optional = services().remoteConfig().GetIntValue(kTypeUpdateKey, 0) == 1;
    // A required update must not be skipped with the back key either.
    isPopupGameWin = !optional;
    if (engine::ui::Button* close = Wire("objButtonClose", [this] { ClickAndClose(); }))
        close->SetActive(optional);
    Wire("btnGoStore", [this] { OnGoStore(); });
}

void PopupUpdateGame::OnGoStore() {
    PlayClick();
    services().storePage().OpenStorePage();
}

}  // namespace slowshot
