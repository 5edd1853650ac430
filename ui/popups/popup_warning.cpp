/*
 * Shows a caller's message in two labels and closes on its button.
 */
#include "ui/popups/popup_warning.h"

#include "engine/ui/label.h"

namespace slowshot {

void PopupWarning::OnCreated() {
    txtTitle = Find<engine::ui::Label>("txtTitle");
    txtDesc = Find<engine::ui::Label>("txtDesc");
}

void PopupWarning::OnShow() {
    Popup::OnShow();
    Wire("btnClose", [this] { ClickAndClose(); });
}

// The description comes first; swapped arguments would still compile. A missing label is skipped.
void PopupWarning::OnSetText(std::string_view desc, std::string_view title) {
    if (engine::ui::Label* t = txtTitle.Get()) t->SetText(title);
    if (engine::ui::Label* d = txtDesc.Get()) d->SetText(desc);
}

}  // namespace slowshot
