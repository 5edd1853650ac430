/*
 * Converts an icon's shapes into render list calls. Points pass through `place`, which scales,
 * flips and moves them, while radii and line widths are just multiplied by halfSize. Polygons,
 * lines and rings collect their points in one shared buffer; filled circles need none.
 */
#include "ui/item_icon_view.h"

#include <cmath>
#include <vector>

namespace slowshot {

void DrawItemIcon(const ItemIcon& icon, engine::RenderList& list, engine::Vec2 center, float halfSize,
                  int order, engine::DrawSpace space) {
    const float ySign = space == engine::DrawSpace::Screen ? -1.0f : 1.0f;
    auto place = [&](engine::Vec2 p) {
        // With centre (100, 100) and halfSize 32, the point (0.5, 0.5) lands at (116, 84) on
        // screen and at (116, 116) in other spaces.
        return engine::Vec2{center.x + p.x * halfSize, center.y + ySign * p.y * halfSize};
    };
    // Reused between calls so that drawing a warm icon allocates nothing; the game draws on one thread.
    static std::vector<engine::Vec2> scratch;
    for (const IconShape& s : icon.shapes) {
        switch (s.kind) {
            case IconShape::Kind::Polygon:
            case IconShape::Kind::Line:
                // Clearing drops the previous shape's points but keeps the capacity.
                scratch.clear();
                for (engine::Vec2 p : s.points) scratch.push_back(place(p));
                if (s.kind == IconShape::Kind::Polygon)
                    list.Polygon(scratch, s.color, order, space);
                else
                    list.Line(scratch, s.width * halfSize, s.color, order, space);
                break;
            case IconShape::Kind::Circle:
                if (s.filled) {
                    list.Circle(place(s.center), s.radius * halfSize, s.color, true, order, space);
                } else {
                    // A ring is a closed thick line, so its width scales with the icon.
                    scratch.clear();
                    constexpr int kSegments = 24;
                    // The inclusive bound gives 25 points, 15 degrees apart. The last falls on the
                    // first and closes the ring; with `<` one segment would be missing.
                    for (int k = 0; k <= kSegments; ++k) {
                        const float a = 2.0f * engine::kPi * static_cast<float>(k) / kSegments;
                        scratch.push_back(
                            place(s.center + engine::Vec2{std::cos(a), std::sin(a)} * s.radius));
                    }
                    list.Line(scratch, s.width * halfSize, s.color, order, space);
                }
                break;
        }
    }
}

}  // namespace slowshot
