#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/bone.h"
#include "engine/anim/skeleton_component.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

/// Keeps its object on a bone of a skeleton (a bow in a hand): every late call it moves to the
/// bone's world position, and optionally turns with the bone and mirrors with a flipped skeleton.
/// With no skeleton given it follows the first one among its parents.
class BoneFollower : public Component {
public:
    BoneFollower() = default;
    BoneFollower(std::string boneName, bool followRotation = true)
        : boneName_(std::move(boneName)), followRotation_(followRotation) {}
    /// The copy follows its own parents' skeleton, not the original's.
    BoneFollower(const BoneFollower& other);
    SLOWSHOT_CLONEABLE(BoneFollower)

    void SetSkeleton(SkeletonComponent* skeleton);
    SkeletonComponent* skeleton() const { return skeleton_.Get(); }
    void SetBoneName(std::string name);
    const std::string& boneName() const { return boneName_; }
    bool followRotation() const { return followRotation_; }
    void SetFollowRotation(bool follow) { followRotation_ = follow; }
    /// Whether a mirrored skeleton mirrors the object too (its y scale turns negative).
    bool followFlip() const { return followFlip_; }
    void SetFollowFlip(bool follow) { followFlip_ = follow; }

    /// The bone followed, or null (no skeleton yet, or no bone of that name: logged once).
    Bone* bone();
    /// Moves the object to the bone now.
    void Follow();

    void Start() override;
    void LateUpdate() override { Follow(); }

private:
    Handle<SkeletonComponent> skeleton_;
    std::string boneName_;
    bool followRotation_ = true;
    bool followFlip_ = false;
    Bone* bone_ = nullptr;
    uint32_t generation_ = 0;  // of the skeleton bone_ was found in
    bool reported_ = false;
};

}  // namespace engine
