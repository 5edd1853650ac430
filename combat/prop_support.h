#pragma once

#include <span>

#include "common/scene_context.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"

namespace engine {
class Transform;
}

namespace slowshot {

class Character;

// What the props (barrels, spike traps, archer traps) share.

/// The box of `size` centred on `t`'s world position.
engine::Bounds2D BoxAround(const engine::Transform& t, engine::Vec2 size);
/// Whether the scene's camera sees `bounds`; false without a camera.
bool InView(const SceneContext& scene, const engine::Bounds2D& bounds);
/// A prop hands the aim line's and bullets' notices on to the characters it threatens, so that
/// an enemy about to die in its blast holds its fire as if aimed at directly.
void PassRaycastOut(std::span<const engine::Handle<Character>> characters);
void PassRaycastLock(std::span<const engine::Handle<Character>> characters, engine::Vec2 pos);

}  // namespace slowshot
