/*
 * Moves an object onto a named bone whenever Follow runs. Start looks for a skeleton among the
 * parents if none was set, bone() resolves the name and caches the pointer, and Follow takes
 * position, then optionally rotation and mirroring, from the bone's world transform.
 */
#include "engine/anim/bone_follower.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

BoneFollower::BoneFollower(const BoneFollower& other)
    : Component(other),
      boneName_(other.boneName_),
      followRotation_(other.followRotation_),
      followFlip_(other.followFlip_) {}

void BoneFollower::SetSkeleton(SkeletonComponent* skeleton) {
    skeleton_ = skeleton;
    bone_ = nullptr;
    reported_ = false;
}

void BoneFollower::SetBoneName(std::string name) {
    boneName_ = std::move(name);
    bone_ = nullptr;
    reported_ = false;
}

void BoneFollower::Start() {
    if (!skeleton_) skeleton_ = gameObject().GetComponentInParent<SkeletonComponent>();
}

Bone* BoneFollower::bone() {
    SkeletonComponent* owner = skeleton_.Get();
    if (!owner || !owner->skeleton()) return nullptr;
    // The cached pointer counts only for the generation it was found in; otherwise the name is
    // searched again before the pointer is used.
    if (bone_ && generation_ == owner->generation()) return bone_;
    bone_ = owner->skeleton()->FindBone(boneName_);
    generation_ = owner->generation();
    if (!bone_ && !reported_) {
        reported_ = true;
        Log::Warning("BoneFollower on '" + gameObject().name() + "': " + owner->skeleton()->data().file +
                     " has no bone '" + boneName_ + "'");
    }
    return bone_;
}

void BoneFollower::Follow() {
    Bone* b = bone();
    if (!b) return;
    const Transform& from = skeleton_->transform();
    Transform& self = transform();
    self.SetPosition(b->GetWorldPosition(from));
    if (followRotation_) self.SetRotation(b->GetWorldRotation(from));
    if (followFlip_) {
        // Two flips cancel out: their determinant is positive, so only an odd number counts as
        // mirrored.
        const bool mirrored = (from.LocalToWorld() * b->skeletonTransform()).Determinant() < 0.0f;
        Vec2 s = self.localScale();
        // Taking the absolute value first stops repeated calls from toggling the sign: while
        // mirrored, 2 becomes -2 and then stays -2.
        s.y = mirrored ? -std::fabs(s.y) : std::fabs(s.y);
        self.SetLocalScale(s);
    }
}

}  // namespace engine
