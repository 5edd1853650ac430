/*
 * Builds shapes and turns lists of them into render-list calls. The Make functions set the fields
 * their kind uses and leave the rest at their defaults. DrawShapes walks the span in order,
 * multiplies each colour by the tint, maps local positions through `toWorld` and issues one call
 * per shape whose tinted alpha is not 0, all with the same `order`.
 */
#include "engine/fx/shape.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// The product is computed as int, so 255 * 255 cannot overflow, and adding 127 rounds to the
// nearest step: 128 by 128 gives 16511 / 255 = 64, and 255 by x gives x back.
uint8_t MulChannel(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

Shape Shape::MakePolygon(std::vector<Vec2> corners, Color color) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(corners);
    s.color = color;
    return s;
}

Shape Shape::MakeCircle(Vec2 center, float radius, Color color) {
    Shape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.color = color;
    return s;
}

Shape Shape::MakeSprite(std::string name, Vec2 size, Vec2 center, Color color) {
    Shape s;
    s.kind = Kind::Sprite;
    s.name = std::move(name);
    s.size = size;
    s.center = center;
    s.color = color;
    return s;
}

Shape Shape::MakeText(std::string text, float sizePx, Vec2 anchor, Color color) {
    Shape s;
    s.kind = Kind::Text;
    s.name = std::move(text);
    s.textSize = sizePx;
    s.center = anchor;
    s.color = color;
    return s;
}

Color Tint(Color a, Color b) {
    return {MulChannel(a.r, b.r), MulChannel(a.g, b.g), MulChannel(a.b, b.b), MulChannel(a.a, b.a)};
}

void DrawShapes(RenderList& list, std::span<const Shape> shapes, const Affine2& toWorld, float rotationDeg,
                Color tint, int order) {
    // The determinant scales areas, so its root scales lengths; a stretch of 2 by 8 gives 4. The
    // absolute value keeps a mirrored placement from taking the root of a negative number.
    const float scale = std::sqrt(std::fabs(toWorld.Determinant()));
    // Sprites can stretch unevenly, so they take a separate factor for each axis instead of the
    // averaged `scale`.
    const Vec2 axes{Vec2{toWorld.a, toWorld.b}.Length(), Vec2{toWorld.c, toWorld.d}.Length()};
    std::array<Vec2, Shape::kMaxPoints> placed;
    for (const Shape& s : shapes) {
        const Color color = Tint(s.color, tint);
        if (color.a == 0) continue;
        switch (s.kind) {
            case Shape::Kind::Polygon:
            case Shape::Kind::Line: {
                // `placed` is reused for each shape and has a fixed size, so points beyond
                // kMaxPoints are not drawn.
                const size_t n = std::min(s.points.size(), placed.size());
                for (size_t i = 0; i < n; ++i) placed[i] = toWorld.Apply(s.points[i]);
                const std::span<const Vec2> points(placed.data(), n);
                if (s.kind == Shape::Kind::Polygon)
                    list.Polygon(points, color, order);
                else
                    list.Line(points, s.width * scale, color, order);
                break;
            }
            case Shape::Kind::Circle:
                list.Circle(toWorld.Apply(s.center), s.radius * scale, color, s.filled, order);
                break;
            case Shape::Kind::Sprite:
                list.Sprite(s.name, toWorld.Apply(s.center), {s.size.x * axes.x, s.size.y * axes.y},
                            rotationDeg, color, order);
                break;
            case Shape::Kind::Text:
                list.Text(toWorld.Apply(s.center), s.name, s.textSize * scale, color, s.align, order,
                          DrawSpace::World);
                break;
        }
    }
}

}  // namespace engine
