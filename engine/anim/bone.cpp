/*
 * Holds a bone's local pose and converts between it, skeleton space and the world. Pose setters
 * write local values and mark the bone stale through its skeleton; UpdateWorld rebuilds the cached
 * matrix from the parent's. Skeleton-space setters work backwards, turning a target into local
 * values through the inverse of the parent's transform.
 */
#include "engine/anim/bone.h"

#include <bit>

#include "engine/anim/skeleton.h"

namespace engine {

Bone::Bone(Skeleton& skeleton, const BoneData& data, Bone* parent)
    : skeleton_(&skeleton), data_(&data), index_(data.index), parent_(parent) {
    x_ = data.x;
    y_ = data.y;
    rotation_ = data.rotation;
    scaleX_ = data.scaleX;
    scaleY_ = data.scaleY;
}

void Bone::UpdateWorld(const Affine2& parentWorld) const {
    // Most bones keep their rotation from frame to frame: its sine and cosine are kept (by bits,
    // so that -0 and 0 stay apart).
    const uint32_t bits = std::bit_cast<uint32_t>(rotation_);
    // hasRotation_ covers the first call: rotationBits_ starts at 0, which would match a rotation
    // of 0 before cosSin_ was ever computed.
    if (!hasRotation_ || bits != rotationBits_) {
        cosSin_ = Affine2::RotationOf(rotation_);
        rotationBits_ = bits;
        hasRotation_ = true;
    }
    world_ = parentWorld * Affine2::TRS({x_, y_}, cosSin_, {scaleX_, scaleY_});
}

const Affine2& Bone::ParentWorld() const { return parent_ ? parent_->skeletonTransform() : skeleton_->root_; }

void Bone::Changed() { skeleton_->MarkStale(index()); }

void Bone::SetLocalPosition(Vec2 position) {
    x_ = position.x;
    y_ = position.y;
    Changed();
}

void Bone::SetLocalRotation(float degrees) {
    rotation_ = degrees;
    Changed();
}

void Bone::SetLocalScale(Vec2 scale) {
    scaleX_ = scale.x;
    scaleY_ = scale.y;
    Changed();
}

void Bone::SetToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
    Changed();
}

float Bone::skeletonRotation() const { return AngleDeg(skeletonTransform().ApplyVector({1.0f, 0.0f})); }

void Bone::SetSkeletonPosition(Vec2 position) { SetLocalPosition(ParentWorld().Inverse().Apply(position)); }

void Bone::SetSkeletonRotation(float degrees) {
    const Vec2 dir = Rotate({1.0f, 0.0f}, degrees);
    // Undoing the whole parent matrix instead of subtracting angles keeps this right under flips:
    // with a parent mirrored in x, a target of 30 gives a local rotation of 150. A zero-length
    // result has no direction, so the old rotation stays.
    const Vec2 local = ParentWorld().Inverse().ApplyVector(dir);
    if (local.SqrLength() > 0.0f) SetLocalRotation(AngleDeg(local));
}

Vec2 Bone::GetWorldPosition(const Transform& skeletonObject) const {
    return skeletonObject.TransformPoint(skeletonPosition());
}

float Bone::GetWorldRotation(const Transform& skeletonObject) const {
    const Affine2 m = skeletonObject.LocalToWorld() * skeletonTransform();
    return AngleDeg(m.ApplyVector({1.0f, 0.0f}));
}

void Bone::SetWorldPosition(const Transform& skeletonObject, Vec2 world) {
    SetSkeletonPosition(skeletonObject.InverseTransformPoint(world));
}

}  // namespace engine
