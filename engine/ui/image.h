#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// A filled shape or a picture: a panel with rounded corners that keep their size however the panel
/// stretches (the shape form of a nine-slice), an ellipse, or a named sprite; optionally filled
/// only in part, horizontally, vertically or radially (bars, timers, pips).
class Image : public Widget {
public:
    enum class Shape : uint8_t { Rect, Ellipse };
    enum class Fill : uint8_t { None, Horizontal, Vertical, Radial };
    /// Where a part fill starts: left, top, or twelve o'clock for radial; reversed starts at the
    /// other end (right, bottom, or runs counter-clockwise).
    enum class FillOrigin : uint8_t { Start, End };

    Image() { raycastTarget = false; }

    Color color{255, 255, 255, 255};
    Shape shape = Shape::Rect;
    /// Corner radius in design units (rectangles).
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor{0, 0, 0, 0};
    /// Drawn instead of the shape when set: assets/<sprite>.png, tinted by `color`.
    std::string sprite;
    Fill fill = Fill::None;
    FillOrigin fillOrigin = FillOrigin::Start;
    /// 0..1 of the shape shown when filled in part.
    float fillAmount = 1.0f;

    /// The colour the widget draws with right now (controls change it with their state).
    virtual Color CurrentColor() const { return color; }

protected:
    void DrawSelf(Painter& painter) const override;
};

/// Outline points of a rectangle with rounded corners, clockwise from the top-left corner.
void RoundedRectPoints(const Rect& r, float radius, std::vector<Vec2>& out);

}  // namespace engine::ui
