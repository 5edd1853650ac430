#pragma once

#include <string>

#include "engine/anim/rgba.h"
#include "engine/anim/skeleton_data.h"

namespace engine {

class Bone;

/// One slot of a live skeleton: the attachment it shows (by name, looked up in the skeleton's
/// skin) and its tint.
class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    Bone& bone() const { return *bone_; }

    /// What is shown, or null (no attachment, or none of that name in the current skins).
    const Attachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

    Rgba color() const { return color_; }
    void SetColor(Rgba color) { color_ = color; }

private:
    friend class Skeleton;
    friend class PoseMixer;
    friend struct PoseScratch;
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}

    const SlotData* data_;
    Bone* bone_;
    std::string attachmentName_;
    const Attachment* attachment_ = nullptr;
    Rgba color_;
};

}  // namespace engine
