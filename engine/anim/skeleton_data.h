#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/attachment.h"
#include "engine/anim/rgba.h"

namespace engine {

/// A bone's setup pose, under its parent (or the skeleton). Degrees counter-clockwise.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  ///< always an earlier bone, or -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

/// A place in the draw order, fixed to a bone, showing at most one attachment at a time.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachment;  ///< shown in the setup pose; empty for none
    Rgba color;
};

/// Attachments by slot and name. Lookups fall back from the skeleton's skin to the "default" skin.
struct Skin {
    std::string name;
    std::vector<std::map<std::string, Attachment, std::less<>>> slots;  ///< by slot index

    const Attachment* Find(int slot, std::string_view attachment) const;
};

/// An event a skeleton's animations may fire, with its default payload.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

/// Everything loaded from one skeleton file; shared (immutable) by every skeleton made from it.
struct SkeletonData {
    std::string file;  ///< where it came from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  ///< in setup draw order
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;

    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return FindSkin(kDefaultSkin); }
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    static constexpr std::string_view kDefaultSkin = "default";
};

}  // namespace engine
