#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

/// One ray-cast hit. Reads false for a miss, and once the collider it names is destroyed.
struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vec2 point;             ///< where the ray meets the collider's surface, world units
    Vec2 normal;            ///< unit surface normal at `point`, facing back along the ray
    float distance = 0.0f;  ///< from the ray's origin, world units
    float fraction = 0.0f;  ///< distance / ray length, 0..1

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
