#pragma once

#include "engine/core/math.h"

namespace engine::ui {

/// A screen rectangle in pixels, origin top-left, y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

/// Where a widget sits in its parent. Anchors are fractions of the parent (0,0 top-left, 1,1
/// bottom-right); equal anchors pin a point, different ones stretch the widget with the parent.
/// `size` adds to the anchors' span and `position` moves the pivot off the anchors' pivot point,
/// both in design units (the canvas scales them to pixels); y grows downward.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    Vec2 position;

    /// The rectangle in pixels inside `parent`, with `unit` pixels per design unit and the widget's
    /// own `scale` about its pivot.
    Rect Resolve(const Rect& parent, float unit, float scale = 1.0f) const {
        const float x0 = parent.x + parent.w * anchorMin.x, x1 = parent.x + parent.w * anchorMax.x;
        const float y0 = parent.y + parent.h * anchorMin.y, y1 = parent.y + parent.h * anchorMax.y;
        const float w = ((x1 - x0) + size.x * unit) * scale;
        const float h = ((y1 - y0) + size.y * unit) * scale;
        const float px = x0 + (x1 - x0) * pivot.x + position.x * unit;
        const float py = y0 + (y1 - y0) * pivot.y + position.y * unit;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }
};

}  // namespace engine::ui
