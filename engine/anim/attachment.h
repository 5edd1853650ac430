#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// What an attachment draws: a coloured shape or a named picture.
enum class AttachmentShape : uint8_t { Polygon, Circle, Rect, Sprite };

/// A picture fixed to a slot's bone. Every length is in skeleton units in the bone's own frame.
struct Attachment {
    std::string name;
    AttachmentShape shape = AttachmentShape::Rect;
    Color color;               ///< fill of shapes, tint of sprites
    std::vector<Vec2> points;  ///< Polygon: the outline (3+ points); Rect: its corners, made at load
    Vec2 offset;               ///< Circle, Rect, Sprite: the centre
    float radius = 0.0f;       ///< Circle
    float width = 0.0f;        ///< Rect, Sprite
    float height = 0.0f;       ///< Rect, Sprite
    float rotation = 0.0f;     ///< Rect, Sprite: degrees, counter-clockwise
    std::string path;          ///< Sprite: picture name under assets/ (no extension)
};

}  // namespace engine
