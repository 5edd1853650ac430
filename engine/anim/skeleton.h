#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/bone.h"
#include "engine/anim/rgba.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/slot.h"

namespace engine {

struct PoseScratch;

/// A live skeleton made from shared SkeletonData: bone poses and their transforms, the slots'
/// attachments and tints, the skin, and the skeleton's own scale (a negative x scale is the flip).
/// Not copyable: bones and slots point at each other.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // --- bones
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    /// The bone of that name, or null (no log: callers may probe).
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    /// Recomputes every bone's skeleton-space transform from the local poses now (reads do it
    /// anyway for what they need).
    void UpdateWorldTransform();
    /// Counts the changes to what the skeleton shows: bone poses, attachments, skin and scale.
    /// Equal counts mean an unchanged look (colours aside).
    uint64_t poseVersion() const { return poseVersion_; }

    // --- slots, skins, attachments
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Slot* FindSlot(std::string_view name);
    /// Slots in drawing order, back to front.
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }

    /// Wears the skin `name`; every slot looks its attachment up again by name. An empty name
    /// leaves only the default skin. False (with a log line, nothing changed) when unknown.
    bool SetSkin(std::string_view name);
    /// The skin worn, or null for the default skin alone.
    const Skin* skin() const { return skin_; }
    /// The attachment `name` of `slot` in the skin worn, else in the default skin, else null.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    /// Shows attachment `name` in the slot; an empty name clears the slot. False (with a log line,
    /// nothing changed) when the slot is unknown or neither skin holds the attachment.
    bool SetAttachment(std::string_view slot, std::string_view name);

    // --- setup pose
    void SetToSetupPose();
    /// Bones back to their setup pose (transforms updated).
    void SetBonesToSetupPose();
    /// Slots back to their setup attachments and colours.
    void SetSlotsToSetupPose();

    // --- flip, scale, tint
    bool flipX() const { return scaleX_ < 0.0f; }
    /// Mirrors horizontally (x scale negative) or not; setting the same value twice changes nothing.
    void SetFlipX(bool flip);
    Vec2 scale() const { return {scaleX_, scaleY_}; }
    void SetScale(Vec2 scale);
    /// The skeleton-wide tint, multiplied into every slot's.
    Rgba color() const { return color_; }
    void SetColor(Rgba color) { color_ = color; }
    /// Skeleton space from the roots' parent frame: the skeleton's scale.
    const Affine2& rootTransform() const { return root_; }

private:
    friend class Bone;
    friend class PoseMixer;
    /// Bones from `boneIndex` on have a stale skeleton transform.
    void MarkStale(int boneIndex);
    /// Brings the transforms up to date up to bone `boneIndex` (parents come first).
    void RefreshWorld(int boneIndex) const;
    /// Shows `name` in the slot as far as the skins allow; no checks, no log.
    void ShowAttachment(Slot& slot, std::string_view name);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
    const Skin* defaultSkin_ = nullptr;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Affine2 root_;
    mutable size_t staleFrom_ = 0;  // bones before it have a current transform
    uint64_t poseVersion_ = 0;
    Rgba color_;
    std::unique_ptr<PoseScratch> scratch_;  // the mixer's bookkeeping, made on the first Apply
};

inline const Affine2& Bone::skeletonTransform() const {
    if (static_cast<size_t>(index()) >= skeleton_->staleFrom_) skeleton_->RefreshWorld(index());
    return world_;
}

}  // namespace engine
