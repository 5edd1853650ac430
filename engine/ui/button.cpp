#include "engine/ui/button.h"

namespace engine::ui {

Color Button::CurrentColor() const {
    if (!interactableInHierarchy()) return disabledColor;
    return pressed_ ? pressedColor : color;
}

void Button::OnPointerDown(Vec2) { pressed_ = interactableInHierarchy(); }

void Button::OnPointerDrag(Vec2 p) {
    // Sliding off shows the button let go; sliding back presses it again.
    if (interactableInHierarchy()) pressed_ = screenRect_.Contains(p);
}

void Button::OnPointerUp(Vec2, bool inside) {
    const bool was = pressed_;
    pressed_ = false;
    if (was && inside) Click();
}

bool Button::Click() {
    if (!activeInHierarchy() || !interactableInHierarchy()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
