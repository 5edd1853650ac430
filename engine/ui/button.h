#pragma once

#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// A pressable image: normal, pressed and disabled looks, a click when the press is released on it.
class Button : public Image {
public:
    Button() { raycastTarget = true; }

    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{128, 128, 128, 200};
    /// Raised on each click.
    UiEvent<> onClick;
    /// Makes `handler` the click's only listener (screens wire their buttons afresh each showing).
    void SetOnClick(std::function<void()> handler) {
        onClick.RemoveAllListeners();
        onClick.AddListener(std::move(handler));
    }

    bool pressed() const { return pressed_; }
    Color CurrentColor() const override;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(Vec2) override;
    void OnPointerDrag(Vec2 p) override;
    void OnPointerUp(Vec2, bool inside) override;
    bool Click() override;

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
