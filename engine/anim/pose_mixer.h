#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton;
class TrackEntry;
struct Animation;

/// Per-skeleton bookkeeping of one Apply, sized once so that posing allocates nothing.
struct PoseScratch {
    explicit PoseScratch(Skeleton& skeleton);

    // Blended numbers: per bone rotation, x, y, scale x, scale y; then per slot r, g, b, a.
    std::vector<float*> value;
    std::vector<float> setup;
    std::vector<float> base;          // the value before the current track touched it
    std::vector<uint32_t> passMark;   // touched in this Apply
    std::vector<uint32_t> trackMark;  // touched by the current track

    // Attachments are not blended: the heaviest entry wins over the value below.
    std::vector<uint32_t> slotPassMark;
    std::vector<uint32_t> slotTrackMark;
    std::vector<const std::string*> slotBase;
    std::vector<const std::string*> slotBest;
    std::vector<float> slotBestWeight;
    std::vector<float> slotWeightSum;
    std::vector<int> touchedSlots;

    // Key cursors of every timeline of every animation of the skeleton's data: from
    // cursorStart[animation], its bone, colour and attachment timelines in order.
    std::vector<int> cursors;
    std::vector<size_t> cursorStart;

    uint32_t pass = 0;
    uint32_t track = 0;
};

/// Poses a skeleton from the entries of an animation state. On each track the current entry and
/// the entries fading out under it share the weight 1: the current one has its mix alpha, the one
/// it replaced the rest (shared in turn with the one that replaced, and so on). A keyed number
/// becomes base + sum(weight * (keyed - base)), where base is what lower tracks made of it this
/// Apply, or its setup value when no lower track keys it.
class PoseMixer {
public:
    static void Apply(const std::vector<std::shared_ptr<TrackEntry>>& tracks, Skeleton& skeleton);

private:
    static void ApplyEntry(PoseScratch& s, Skeleton& skeleton, TrackEntry& entry, float weight);
    static void Blend(PoseScratch& s, size_t property, float target, float weight, bool angle);
    static void ResolveAttachments(PoseScratch& s, Skeleton& skeleton);
    static void NextMark(uint32_t& mark, std::vector<uint32_t>& a, std::vector<uint32_t>& b);
};

}  // namespace engine
