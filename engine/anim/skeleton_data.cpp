/*
 * Finds the parts of a loaded skeleton by name: bones, slots, skins, events and animations by a
 * linear scan of their list, attachments through the map of their slot.
 */
#include "engine/anim/skeleton_data.h"

namespace engine {
namespace {

// The result points into the vector, so it goes stale when the list grows. Of two equal names the
// first wins.
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name) {
    for (const T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const Attachment* Skin::Find(int slot, std::string_view attachment) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    const auto& named = slots[slot];
    auto it = named.find(attachment);
    return it == named.end() ? nullptr : &it->second;
}

const BoneData* SkeletonData::FindBone(std::string_view name) const { return FindNamed(bones, name); }
const SlotData* SkeletonData::FindSlot(std::string_view name) const { return FindNamed(slots, name); }
const Skin* SkeletonData::FindSkin(std::string_view name) const { return FindNamed(skins, name); }
const EventData* SkeletonData::FindEvent(std::string_view name) const { return FindNamed(events, name); }
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    return FindNamed(animations, name);
}

}  // namespace engine
