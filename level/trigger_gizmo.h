#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Component;
class RenderList;
}  // namespace engine

namespace slowshot {

/// Draw orders of the map's pictures: ground under the path, triggers over both.
struct MapDrawOrder {
    static constexpr int kGround = 10;
    static constexpr int kPath = 40;
    static constexpr int kTrigger = 60;
    static constexpr int kLabel = 61;
};

/// Whether the map's authoring pictures are drawn: trigger and zone boxes with their labels, and
/// the ridden path. Off in play (a player sees the level, not its wiring); `--gizmos` turns
/// them on for looking a level over.
struct MapGizmos {
    static inline bool visible = false;
};

/// Draws the box of `owner`'s BoxCollider2D (or a unit box without one) as a translucent fill with
/// an outline, and `label` above it. World units; follows the object's transform. Nothing while
/// MapGizmos are hidden.
void DrawTriggerGizmo(engine::RenderList& list, const engine::Component& owner, engine::Color color,
                      std::string_view label);

/// The same for a box of `size` centred on `owner`'s object (camera zones).
void DrawBoxGizmo(engine::RenderList& list, const engine::Component& owner, engine::Vec2 size,
                  engine::Color color, std::string_view label);

}  // namespace slowshot
