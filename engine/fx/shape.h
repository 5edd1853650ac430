#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace engine {

/// One coloured shape, named picture or text, in its owner's local units (y up). Effects, clip
/// frames and icons are drawn from lists of these, back to front.
struct Shape {
    enum class Kind : uint8_t { Polygon, Line, Circle, Sprite, Text };
    /// Polygon and line corners beyond this are refused at load: drawing transforms them in a
    /// fixed buffer.
    static constexpr size_t kMaxPoints = 32;

    Kind kind = Kind::Polygon;
    Color color;
    std::vector<Vec2> points;  ///< polygon corners or line points
    Vec2 center;               ///< circle centre, sprite centre, text anchor
    float radius = 0.0f;       ///< circle radius
    float width = 0.0f;        ///< line width
    bool filled = true;        ///< circles: false draws the outline
    Vec2 size;                 ///< sprite width and height
    std::string name;          ///< the sprite's asset name, or the text
    float textSize = 24.0f;    ///< text height in pixels at scale 1
    TextAlign align = TextAlign::Center;

    static Shape MakePolygon(std::vector<Vec2> corners, Color color = {});
    static Shape MakeCircle(Vec2 center, float radius, Color color = {});
    static Shape MakeSprite(std::string name, Vec2 size, Vec2 center = {}, Color color = {});
    static Shape MakeText(std::string text, float sizePx, Vec2 anchor = {}, Color color = {});

    bool operator==(const Shape&) const = default;
};

/// `a` tinted by `b`, channel by channel (white leaves it unchanged).
Color Tint(Color a, Color b);

/// Adds `shapes` to `list`, placed by `toWorld` (a transform's LocalToWorld) and tinted. Sizes
/// (radius, width, sprite size, text size) follow the placement's scale; sprites and texts turn
/// with `rotationDeg`.
void DrawShapes(RenderList& list, std::span<const Shape> shapes, const Affine2& toWorld, float rotationDeg,
                Color tint, int order);

/// The same for a transform.
inline void DrawShapes(RenderList& list, std::span<const Shape> shapes, const Transform& at, Color tint,
                       int order) {
    DrawShapes(list, shapes, at.LocalToWorld(), at.rotation(), tint, order);
}

}  // namespace engine
