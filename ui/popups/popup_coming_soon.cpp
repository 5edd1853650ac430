/*
 * Wires the close and rating buttons.
 */
#include "ui/popups/popup_coming_soon.h"

#include "ui/popup_manager.h"

namespace slowshot {

void PopupComingSoon::OnCreated() {
    Wire("btnClose", [this] { Close(); });
    Wire("btnRateUs", [this] {
        // Opened before this popup closes, so the rating screen is already up.
        if (PopupManager* m = manager()) m->OpenPopup(PopupID::PopupRateGame);
        Close();
    });
}

}  // namespace slowshot
