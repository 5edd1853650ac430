#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/core/transform.h"

namespace engine {

class Skeleton;

/// One bone of a live skeleton: its local pose and its transform in skeleton space (the frame the
/// skeleton's own flip and scale apply to, before the object's Transform). Setting the pose from
/// code only writes it; the transforms it changes are brought up to date when next read, so reads
/// never see a stale transform and many writes cost one update.
/// @warning An animation keying a property overwrites it on the next Apply; place code-driven
/// bones after the skeleton's update (or in its posed callback).
class Bone {
public:
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;
    Bone(Bone&&) = default;

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return index_; }
    Bone* parent() const { return parent_; }

    // --- local pose, under the parent
    Vec2 localPosition() const { return {x_, y_}; }
    /// Degrees, counter-clockwise.
    float localRotation() const { return rotation_; }
    Vec2 localScale() const { return {scaleX_, scaleY_}; }
    void SetLocalPosition(Vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);
    void SetToSetupPose();

    // --- skeleton space
    /// Bone frame to skeleton space, current after every pose change.
    inline const Affine2& skeletonTransform() const;
    Vec2 skeletonPosition() const {
        const Affine2& m = skeletonTransform();
        return {m.tx, m.ty};
    }
    /// Direction of the bone's x axis in skeleton space, in degrees (180 for an unturned bone of a
    /// flipped skeleton).
    float skeletonRotation() const;
    /// Moves the bone so that its origin lies at `position` (skeleton space).
    void SetSkeletonPosition(Vec2 position);
    /// Turns the bone so that its x axis points along `degrees` in skeleton space.
    void SetSkeletonRotation(float degrees);
    /// A point of the bone's frame in skeleton space, and back.
    Vec2 LocalToSkeleton(Vec2 local) const { return skeletonTransform().Apply(local); }
    Vec2 SkeletonToLocal(Vec2 skeletonPoint) const {
        return skeletonTransform().Inverse().Apply(skeletonPoint);
    }

    // --- world space, through the Transform of the object that shows the skeleton
    Vec2 GetWorldPosition(const Transform& skeletonObject) const;
    float GetWorldRotation(const Transform& skeletonObject) const;
    void SetWorldPosition(const Transform& skeletonObject, Vec2 world);

private:
    friend class Skeleton;
    friend class PoseMixer;
    friend struct PoseScratch;
    Bone(Skeleton& skeleton, const BoneData& data, Bone* parent);
    void UpdateWorld(const Affine2& parentWorld) const;
    const Affine2& ParentWorld() const;
    void Changed();

    Skeleton* skeleton_;
    const BoneData* data_;
    int index_;  // data_->index, kept here: every read of the transform checks it
    Bone* parent_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float rotation_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    // Skeleton space, current while the skeleton says so (Skeleton::staleFrom_).
    mutable Affine2 world_;
    // The cosine and sine of rotationBits_, kept while the rotation stays.
    mutable uint32_t rotationBits_ = 0;
    mutable bool hasRotation_ = false;
    mutable Vec2 cosSin_;
};

}  // namespace engine

// Bone::skeletonTransform reads the skeleton's staleness inline.
#include "engine/anim/skeleton.h"
