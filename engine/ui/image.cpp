/*
 * Draws an image widget as a sprite or as a polygon with an optional border. DrawSelf first cuts
 * the rectangle down for a linear fill, then has one of the point builders write an outline into
 * the painter's shared scratch vector, and sends that to the render list. Each builder clears the
 * vector first, so its contents last only until the next outline is built.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_list.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCornerSteps = 6;
constexpr int kEllipseSteps = 40;

void EllipsePoints(const Rect& r, std::vector<Vec2>& out) {
    out.clear();
    const Vec2 c = r.center();
    for (int i = 0; i < kEllipseSteps; ++i) {
        // The loop stops one step short of the full turn, so the first point is not repeated.
        const float a = 2.0f * kPi * static_cast<float>(i) / kEllipseSteps;
        out.push_back({c.x + std::cos(a) * r.w * 0.5f, c.y + std::sin(a) * r.h * 0.5f});
    }
}

/// A pie of `amount` of the rectangle's ellipse from twelve o'clock, clockwise unless reversed.
void RadialPoints(const Rect& r, float amount, bool reversed, std::vector<Vec2>& out) {
    out.clear();
    const Vec2 c = r.center();
    out.push_back(c);
    // Steps follow the amount to keep the arc equally smooth: a quarter pie gets 10, and a sliver
    // still gets 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(kEllipseSteps * amount)));
    for (int i = 0; i <= steps; ++i) {
        const float t = amount * static_cast<float>(i) / static_cast<float>(steps);
        // With y pointing down, -pi/2 is twelve o'clock and a growing angle runs clockwise.
        const float a = -kPi * 0.5f + (reversed ? -1.0f : 1.0f) * 2.0f * kPi * t;
        out.push_back({c.x + std::cos(a) * r.w * 0.5f, c.y + std::sin(a) * r.h * 0.5f});
    }
}

}  // namespace

void RoundedRectPoints(const Rect& r, float radius, std::vector<Vec2>& out) {
    out.clear();
    // Half the shorter side is the limit, or opposite corners would overlap: a radius of 30 on a
    // 100 x 20 rectangle becomes 10.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius <= 0.5f) {
        out.insert(out.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
        return;
    }
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 is the top-right, starting straight up; each next corner starts a quarter turn
        // later, matching the order of centres. Both ends of each arc are included, giving 7
        // points a corner and 28 in all.
        const float start = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(corner);
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a = start + kPi * 0.5f * static_cast<float>(i) / kCornerSteps;
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
}

void Image::DrawSelf(Painter& painter) const {
    const Rect& full = screenRect_;
    if (full.w <= 0.0f || full.h <= 0.0f) return;
    const Color tint = Faded(CurrentColor(), drawAlpha_);
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill != Fill::None && amount <= 0.0f) return;
    const bool reversed = fillOrigin == FillOrigin::End;

    Rect shown = full;
    if (fill == Fill::Horizontal) {
        shown.w = full.w * amount;
        // Moves the left edge so the right one stays put: 100 wide at x = 0 and a quarter full
        // becomes 25 wide at x = 75.
        if (reversed) shown.x = full.x + full.w - shown.w;
    } else if (fill == Fill::Vertical) {
        shown.h = full.h * amount;
        if (reversed) shown.y = full.y + full.h - shown.h;
    }

    std::vector<Vec2>& pts = painter.scratch;
    if (!sprite.empty() && fill == Fill::None) {
        painter.list.Sprite(sprite, full.center(), {full.w, full.h}, 0.0f, tint, painter.order,
                            DrawSpace::Screen);
        return;
    }
    // A complete radial fill skips the pie and takes the ordinary outline below, since shown is
    // still the full rectangle.
    if (fill == Fill::Radial && amount < 1.0f) {
        RadialPoints(full, amount, reversed, pts);
    } else if (shape == Shape::Ellipse) {
        EllipsePoints(shown, pts);
    } else {
        RoundedRectPoints(shown, cornerRadius * unit_, pts);
    }
    if (tint.a > 0) painter.list.Polygon(pts, tint, painter.order, DrawSpace::Screen);
    if (borderWidth > 0.0f && borderColor.a > 0) {
        // Repeating the first point closes the border line. This comes after the polygon call,
        // which takes the outline without the repeat.
        pts.push_back(pts.front());
        painter.list.Line(pts, std::max(1.0f, borderWidth * unit_), Faded(borderColor, drawAlpha_),
                          painter.order, DrawSpace::Screen);
    }
}

}  // namespace engine::ui
