#pragma once

#include "combat/aim_mark.h"
#include "engine/core/math.h"

namespace slowshot {

/// Something the player's aim line and a flying bullet's look-ahead rays tell when they pass over
/// it. Implemented by hit zones (CharacterTrigger) and props, found with GetComponent.
class RaycastInterface {
public:
    virtual ~RaycastInterface() = default;
    /// The aim line started passing over this collider.
    virtual void OnRaycastIn() = 0;
    /// The aim line stopped passing over this collider.
    virtual void OnRaycastOut() = 0;
    /// A bullet just fired will hit this collider at `pos` (world units).
    virtual void OnRaycastLock(engine::Vec2 pos) = 0;
    /// How the aim line marks this collider while it crosses it.
    virtual AimMark aimMark() const { return AimMark::Target; }
};

}  // namespace slowshot
