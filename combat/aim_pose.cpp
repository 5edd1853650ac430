/*
 * Rotates an arm bone by the angle between its shoulder-to-muzzle and shoulder-to-aim lines, all
 * measured in skeleton space.
 */
#include "combat/aim_pose.h"

#include "engine/anim/bone.h"
#include "engine/core/math.h"

namespace slowshot {

void TurnArmsToAim(engine::Bone& arms, const engine::Bone& muzzle, const engine::Bone& aim) {
    const engine::Vec2 shoulder = arms.skeletonPosition();
    const engine::Vec2 toMuzzle = muzzle.skeletonPosition() - shoulder;
    const engine::Vec2 toAim = aim.skeletonPosition() - shoulder;
    if (toMuzzle.SqrLength() <= 1e-8f || toAim.SqrLength() <= 1e-8f) return;
    // With the muzzle at 10 degrees and the aim at 35, the arms turn by 25.
    const float turn = engine::AngleDeg(toAim) - engine::AngleDeg(toMuzzle);
    arms.SetSkeletonRotation(arms.skeletonRotation() + turn);
}

}  // namespace slowshot
