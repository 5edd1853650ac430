#pragma once

#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// An on/off switch: a track with a knob that slides (on unscaled time) to the side of its state.
class Toggle : public Image {
public:
    Toggle();

    /// Sets the state without telling the listeners, the knob at its side at once.
    void Init(bool on);
    /// Sets the state; listeners hear of a change.
    void SetOn(bool on);
    bool isOn() const { return on_; }
    /// 0 off .. 1 on: where the knob is.
    float knob() const { return knob_; }

    Color onColor{76, 186, 110, 255};
    Color offColor{110, 110, 120, 255};
    Color knobColor{250, 250, 250, 255};
    /// Seconds the knob takes to cross.
    float slideSeconds = 0.15f;
    UiEvent<bool> onValueChanged;

    Color CurrentColor() const override;
    bool handlesPointer() const override { return true; }
    void OnPointerUp(Vec2, bool inside) override;
    bool Click() override;

protected:
    void DrawSelf(Painter& painter) const override;
    void TickSelf(float unscaledDeltaTime) override;

private:
    bool on_ = false;
    float knob_ = 0.0f;
};

/// A horizontal value 0..1 set by pressing and dragging along it.
class Slider : public Image {
public:
    Slider() { raycastTarget = true; }

    /// Sets the value (clamped; not a number is ignored); listeners hear of a change unless `silent`.
    void SetValue(float value, bool silent = false);
    float value() const { return value_; }

    Color fillColor{90, 170, 250, 255};
    Color handleColor{250, 250, 250, 255};
    UiEvent<float> onValueChanged;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(Vec2 p) override { Drag(p); }
    void OnPointerDrag(Vec2 p) override { Drag(p); }

protected:
    void DrawSelf(Painter& painter) const override;

private:
    void Drag(Vec2 p);
    float value_ = 0.0f;
};

}  // namespace engine::ui
