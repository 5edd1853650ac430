/*
 * Eases an object toward its target at each fixed step. Each axis is smoothed on its own, with its
 * component of velocity as the memory carried between steps, so clearing that field while
 * following would break the motion's continuity.
 */
#include "level/camera_follow_char.h"

#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace slowshot {

void Camera_FollowChar::Awake() { thisTrans = &transform(); }

void Camera_FollowChar::FixedUpdate() {
    const engine::GameObject* followed = target.Get();
    if (!followed || !thisTrans) return;
    const engine::Vec3 at = thisTrans->position();
    const engine::Vec3 goal = followed->transform().position();
    const float dt = engine::Time::deltaTime();
    const float x = engine::SmoothDamp(at.x, goal.x, velocity.x, smoothing, dt);
    const float y = engine::SmoothDamp(at.y, goal.y, velocity.y, smoothing, dt);
    thisTrans->SetPosition({x, y, at.z});
}

}  // namespace slowshot
