/*
 * Builds a live skeleton from shared data and keeps its pose, skin and transforms consistent.
 * Changes to the pose or the scale only mark bones stale through MarkStale, and RefreshWorld
 * computes the transforms when they are needed. Slots remember their attachment by name, and
 * ShowAttachment resolves that name through the worn skin and then the default one. Each change
 * that can alter the shape raises poseVersion_, by which others can tell whether cached results
 * still hold.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <bit>
#include <string>

#include "engine/anim/pose_mixer.h"
#include "engine/core/log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Bones and slots point at one another: the storage is sized once and never moves.
    bones_.reserve(data_->bones.size());
    // A parent must stand before its children in the data, as its address is taken from the bones
    // already built. A negative parent index marks a root.
    for (const BoneData& b : data_->bones)
        bones_.push_back(Bone(*this, b, b.parent >= 0 ? &bones_[b.parent] : nullptr));
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.push_back(Slot(s, bones_[s.bone]));
    for (Slot& s : slots_) drawOrder_.push_back(&s);
    // Needed before the setup pose, which looks the slots' attachments up in this skin.
    defaultSkin_ = data_->DefaultSkin();
    SetToSetupPose();
}

// Defined here, where PoseScratch is a complete type, as the unique_ptr holding it requires.
Skeleton::~Skeleton() = default;

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.name() == name) return &b;
    return nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    MarkStale(0);
    if (!bones_.empty()) RefreshWorld(static_cast<int>(bones_.size()) - 1);
}

// The version rises even when these bones were stale already, because the pose may have changed
// again.
void Skeleton::MarkStale(int boneIndex) {
    staleFrom_ = std::min(staleFrom_, static_cast<size_t>(boneIndex));
    ++poseVersion_;
}

void Skeleton::RefreshWorld(int boneIndex) const {
    // Parents come before children, so one pass from the first stale bone on is enough.
    const size_t last = static_cast<size_t>(boneIndex);
    if (last < staleFrom_) return;
    // If bones from 3 on are stale and bone 5 is asked for, 3 to 5 are computed and staleFrom_
    // becomes 6; later bones wait.
    for (size_t i = staleFrom_; i <= last; ++i) {
        const Bone& b = bones_[i];
        b.UpdateWorld(b.parent_ ? b.parent_->world_ : root_);
    }
    staleFrom_ = last + 1;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    return defaultSkin_ ? defaultSkin_->Find(slot, name) : nullptr;
}

// The name is kept even if no skin has it, so a later skin can still supply the attachment. `name`
// may view the slot's own string; it then compares equal and is not assigned onto itself.
void Skeleton::ShowAttachment(Slot& slot, std::string_view name) {
    if (slot.attachmentName_ != name) slot.attachmentName_.assign(name);
    const Attachment* shown = GetAttachment(slot.index(), name);
    if (shown != slot.attachment_) ++poseVersion_;
    slot.attachment_ = shown;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* next = nullptr;
    if (!name.empty()) {
        next = data_->FindSkin(name);
        if (!next) {
            Log::Warning(data_->file + ": no skin '" + std::string(name) + "'");
            return false;
        }
    }
    skin_ = next;
    for (Slot& s : slots_) ShowAttachment(s, s.attachmentName_);
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view name) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Warning(data_->file + ": no slot '" + std::string(slotName) + "'");
        return false;
    }
    // An empty name skips the lookup because it is a valid request to clear the slot.
    if (!name.empty() && !GetAttachment(slot->index(), name)) {
        Log::Warning(data_->file + ": slot '" + std::string(slotName) + "' has no attachment '" +
                     std::string(name) + "'");
        return false;
    }
    ShowAttachment(*slot, name);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        const BoneData& d = b.data();
        b.x_ = d.x;
        b.y_ = d.y;
        b.rotation_ = d.rotation;
        b.scaleX_ = d.scaleX;
        b.scaleY_ = d.scaleY;
    }
    MarkStale(0);
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color_ = s.data().color;
        ShowAttachment(s, s.data().attachment);
    }
}

void Skeleton::SetFlipX(bool flip) {
    // Taking the magnitude first keeps a scale of -2 at -2 when flipped again, and brings it to 2
    // when unflipped.
    const float magnitude = scaleX_ < 0.0f ? -scaleX_ : scaleX_;
    SetScale({flip ? -magnitude : magnitude, scaleY_});
}

void Skeleton::SetScale(Vec2 scale) {
    // By bits: a scale of -0 mirrors what one of 0 does not.
    if (std::bit_cast<uint32_t>(scale.x) == std::bit_cast<uint32_t>(scaleX_) &&
        std::bit_cast<uint32_t>(scale.y) == std::bit_cast<uint32_t>(scaleY_))
        return;
    scaleX_ = scale.x;
    scaleY_ = scale.y;
    root_ = Affine2{scaleX_, 0.0f, 0.0f, scaleY_, 0.0f, 0.0f};
    MarkStale(0);
}

}  // namespace engine
