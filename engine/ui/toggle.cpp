/*
 * Draws and drives two pointer controls, a switch and a slider. Both funnel input into one setter
 * (Click into SetOn, Drag into SetValue) that stores the new value before raising onValueChanged
 * and stays quiet when nothing changed. The switch's state flips at once, while TickSelf moves the
 * knob after it.
 */
#include "engine/ui/toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_list.h"

namespace engine::ui {
Toggle::Toggle() {
    raycastTarget = true;
    cornerRadius = 1000.0f;  // a pill
}

void Toggle::Init(bool on) {
    on_ = on;
    knob_ = on ? 1.0f : 0.0f;
}

void Toggle::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    onValueChanged.Invoke(on_);
}

Color Toggle::CurrentColor() const {
    Color c = on_ ? onColor : offColor;
    if (!interactableInHierarchy()) c.a = static_cast<uint8_t>(c.a / 2);
    return c;
}

void Toggle::OnPointerUp(Vec2, bool inside) {
    if (inside) Click();
}

bool Toggle::Click() {
    if (!activeInHierarchy() || !interactableInHierarchy()) return false;
    SetOn(!on_);
    return true;
}

void Toggle::TickSelf(float dt) {
    const float goal = on_ ? 1.0f : 0.0f;
    if (knob_ == goal) return;
    // With 0.15 s to cross, a tick of 0.03 s moves the knob 0.2; min and max stop it exactly on
    // the goal, so the equality test above ends the slide.
    const float step = slideSeconds > 0.0f ? dt / slideSeconds : 1.0f;
    knob_ = goal > knob_ ? std::min(goal, knob_ + step) : std::max(goal, knob_ - step);
}

void Toggle::DrawSelf(Painter& painter) const {
    Image::DrawSelf(painter);
    const Rect& r = screenRect_;
    // A 100 x 40 track gives a knob 32 wide with margin 4, its centre running from 20 to 80.
    const float d = std::min(r.w, r.h) * 0.8f, margin = (r.h - d) * 0.5f;
    const float cx = r.x + margin + d * 0.5f + (r.w - 2.0f * margin - d) * knob_;
    painter.list.Circle({cx, r.center().y}, d * 0.5f, Faded(knobColor, drawAlpha_), true, painter.order,
                        DrawSpace::Screen);
}

void Slider::SetValue(float value, bool silent) {
    // NaN passes through clamp and differs from itself, so it would be stored and reported as a
    // change on every call.
    if (std::isnan(value)) return;  // a value that came from a division by nothing
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    if (!silent) onValueChanged.Invoke(value_);
}

void Slider::Drag(Vec2 p) {
    if (!interactableInHierarchy() || screenRect_.w <= 0.0f) return;
    SetValue((p.x - screenRect_.x) / screenRect_.w);
}

void Slider::DrawSelf(Painter& painter) const {
    Image::DrawSelf(painter);
    const Rect& r = screenRect_;
    std::vector<Vec2>& pts = painter.scratch;
    RoundedRectPoints({r.x, r.y, r.w * value_, r.h}, cornerRadius * unit_, pts);
    if (value_ > 0.0f)
        painter.list.Polygon(pts, Faded(fillColor, drawAlpha_), painter.order, DrawSpace::Screen);
    painter.list.Circle({r.x + r.w * value_, r.center().y}, r.h * 0.8f, Faded(handleColor, drawAlpha_), true,
                        painter.order, DrawSpace::Screen);
}

}  // namespace engine::ui
