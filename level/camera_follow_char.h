#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace slowshot {

/// A plain smoothing follower: at every fixed step its object's x and y ease toward the target's
/// with critically damped smoothing; its depth stays.
class Camera_FollowChar : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    /// Its own transform, looked up when it wakes.
    engine::Transform* thisTrans = nullptr;
    /// Smoothing time, seconds.
    float smoothing = 0.3f;
    /// Smoothing memory, units per second.
    engine::Vec2 velocity;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace slowshot
