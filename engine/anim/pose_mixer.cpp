/*
 * Blends the animation entries of the tracks into a skeleton's local bone values, slot colours and
 * attachments. Apply goes through the tracks from first to last, and ApplyEntry samples the
 * timelines of one entry and passes numbers to Blend, while attachment names are gathered as
 * candidates for ResolveAttachments. The PoseScratch kept in the skeleton holds pointers to the
 * blended floats, and its marks tell what the current Apply and track have touched, so nothing has
 * to be cleared in between. A value that no entry keys is not written and keeps what it had.
 */
#include "engine/anim/pose_mixer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/skeleton.h"
#include "engine/anim/track_entry.h"

namespace engine {
namespace {

// These strides must match the order in which PoseScratch pushes its values. With 2 bones, the
// alpha of slot 1 is number 2 * 5 + 1 * 4 + 3 = 17.
constexpr size_t kBoneProperties = 5;
constexpr size_t kSlotProperties = 4;

// Brings an angle into -180 up to but not including 180: -340 becomes 20, and 180 becomes -180.
float WrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

}  // namespace

// Keeps raw pointers into the bones and slots, so their storage must not move while the scratch
// lives.
PoseScratch::PoseScratch(Skeleton& skeleton) {
    for (Bone& b : skeleton.bones()) {
        const BoneData& d = b.data();
        for (float* v : {&b.rotation_, &b.x_, &b.y_, &b.scaleX_, &b.scaleY_}) value.push_back(v);
        for (float v : {d.rotation, d.x, d.y, d.scaleX, d.scaleY}) setup.push_back(v);
    }
    for (Slot& slot : skeleton.slots()) {
        const Rgba& c = slot.data().color;
        for (float* v : {&slot.color_.r, &slot.color_.g, &slot.color_.b, &slot.color_.a}) value.push_back(v);
        for (float v : {c.r, c.g, c.b, c.a}) setup.push_back(v);
    }
    base.resize(value.size());
    passMark.resize(value.size());
    trackMark.resize(value.size());
    const size_t slots = skeleton.slots().size();
    slotPassMark.resize(slots);
    slotTrackMark.resize(slots);
    slotBase.resize(slots);
    slotBest.resize(slots);
    slotBestWeight.resize(slots);
    slotWeightSum.resize(slots);
    // A slot enters this list once per track, so room for every slot is enough.
    touchedSlots.reserve(slots);
    size_t timelines = 0;
    for (const Animation& a : skeleton.data().animations) {
        // Two animations with 3 and 4 timelines start at 0 and 3 and share 7 cursors. ApplyEntry
        // must walk bones, colours and attachments in that order to stay on the right cursor.
        cursorStart.push_back(timelines);
        timelines += a.bones.size() + a.colors.size() + a.attachments.size();
    }
    cursors.assign(timelines, -1);
}

// The marks start at 0, so 0 must not become a current mark: it would make untouched values look
// touched.
void PoseMixer::NextMark(uint32_t& mark, std::vector<uint32_t>& a, std::vector<uint32_t>& b) {
    if (++mark != 0) return;
    // Wrapped: old marks could match again, so forget them all.
    std::fill(a.begin(), a.end(), 0u);
    std::fill(b.begin(), b.end(), 0u);
    mark = 1;
}

void PoseMixer::Blend(PoseScratch& s, size_t p, float target, float weight, bool angle) {
    // The first touch by a track fixes the base for all its entries. Later entries add their share
    // to the value but still measure from that base, so their order does not change the weighting.
    if (s.trackMark[p] != s.track) {
        s.trackMark[p] = s.track;
        s.base[p] = s.passMark[p] == s.pass ? *s.value[p] : s.setup[p];
        s.passMark[p] = s.pass;
        *s.value[p] = s.base[p];
    }
    float diff = target - s.base[p];
    // Turns the short way: from base 170 to target -170 the difference is 20, not -340, and weight
    // 0.5 gives 180.
    if (angle) diff = WrapDegrees(diff);
    *s.value[p] += weight * diff;
}

void PoseMixer::ApplyEntry(PoseScratch& s, Skeleton& skeleton, TrackEntry& entry, float weight) {
    entry.shown_ = true;
    const Animation& anim = entry.animation();
    const float time = entry.animationTime();
    // The cursors of this animation, or scratch ones for an animation of other data.
    const std::vector<Animation>& own = skeleton.data().animations;
    int spare = -1;
    int* cursor = &spare;
    int step = 0;
    // std::less orders pointers even when they belong to different arrays, where a plain <
    // promises nothing.
    const std::less<const Animation*> before;
    if (!own.empty() && !before(&anim, own.data()) && before(&anim, own.data() + own.size())) {
        cursor = s.cursors.data() + s.cursorStart[static_cast<size_t>(&anim - own.data())];
        // With a step of 0, an animation from other data keeps using the one spare cursor.
        step = 1;
    }
    for (const BoneTimeline& tl : anim.bones) {
        const Vec2 v = tl.Sample(time, *cursor);
        cursor += step;
        const BoneData& d = skeleton.data().bones[tl.bone];
        const size_t p = static_cast<size_t>(tl.bone) * kBoneProperties;
        switch (tl.property) {
            case BoneProperty::Rotate:
                // Rotation and translation keys are offsets from the setup pose, while scale keys
                // multiply it.
                Blend(s, p, d.rotation + v.x, weight, true);
                break;
            case BoneProperty::Translate:
                Blend(s, p + 1, d.x + v.x, weight, false);
                Blend(s, p + 2, d.y + v.y, weight, false);
                break;
            case BoneProperty::Scale:
                Blend(s, p + 3, d.scaleX * v.x, weight, false);
                Blend(s, p + 4, d.scaleY * v.y, weight, false);
                break;
        }
    }
    const size_t slotBase = skeleton.bones().size() * kBoneProperties;
    for (const ColorTimeline& tl : anim.colors) {
        Rgba c;
        const bool keyed = tl.Sample(time, c, *cursor);
        cursor += step;
        if (!keyed) c = skeleton.data().slots[tl.slot].color;
        const size_t p = slotBase + static_cast<size_t>(tl.slot) * kSlotProperties;
        Blend(s, p, c.r, weight, false);
        Blend(s, p + 1, c.g, weight, false);
        Blend(s, p + 2, c.b, weight, false);
        Blend(s, p + 3, c.a, weight, false);
    }
    for (const AttachmentTimeline& tl : anim.attachments) {
        const int i = tl.slot;
        Slot& slot = skeleton.slots()[i];
        if (s.slotTrackMark[i] != s.track) {
            s.slotTrackMark[i] = s.track;
            // The base is a pointer, not a copy. It stays right because the slot's name is not
            // changed until ResolveAttachments runs after the track's last entry.
            s.slotBase[i] = s.slotPassMark[i] == s.pass ? &slot.attachmentName_ : &slot.data().attachment;
            s.slotPassMark[i] = s.pass;
            s.slotBest[i] = nullptr;
            s.slotBestWeight[i] = -1.0f;
            s.slotWeightSum[i] = 0.0f;
            s.touchedSlots.push_back(i);
        }
        const std::string* name = tl.NameAt(time, *cursor);
        cursor += step;
        if (!name) name = &slot.data().attachment;
        s.slotWeightSum[i] += weight;
        // On equal weights the earlier candidate stays, which is the newer entry, as Apply starts
        // with the current one.
        if (weight > s.slotBestWeight[i]) {
            s.slotBestWeight[i] = weight;
            s.slotBest[i] = name;
        }
    }
}

void PoseMixer::ResolveAttachments(PoseScratch& s, Skeleton& skeleton) {
    for (int i : s.touchedSlots) {
        // The weight of entries that do not key the slot speaks for the base. A sole keyed entry
        // at 0.3 loses to the remaining 0.7; at 0.5 it wins the tie.
        const bool keyedWins = s.slotBest[i] && s.slotBestWeight[i] >= 1.0f - s.slotWeightSum[i];
        skeleton.ShowAttachment(skeleton.slots()[i], keyedWins ? *s.slotBest[i] : *s.slotBase[i]);
    }
    s.touchedSlots.clear();
}

void PoseMixer::Apply(const std::vector<std::shared_ptr<TrackEntry>>& tracks, Skeleton& skeleton) {
    if (!skeleton.scratch_) skeleton.scratch_ = std::make_unique<PoseScratch>(skeleton);
    PoseScratch& s = *skeleton.scratch_;
    NextMark(s.pass, s.passMark, s.slotPassMark);
    for (const auto& current : tracks) {
        // A track whose current entry is still delayed is skipped whole, including what fades out
        // under it.
        if (!current || current->delay_ > 0.0) continue;
        NextMark(s.track, s.trackMark, s.slotTrackMark);
        TrackEntry* from = current->mixingFrom_.get();
        const float alpha = from ? current->mixAlpha() : 1.0f;
        ApplyEntry(s, skeleton, *current, alpha);
        // What the newer entries leave over goes down the chain of entries fading out.
        float rest = 1.0f - alpha;
        // With alpha 0.25 and an own share of 0.5 for the next entry, the weights are 0.25, 0.375
        // and 0.375. The oldest entry takes all that is left, so they add up to 1.
        for (; from; from = from->mixingFrom_.get()) {
            const float own = from->mixingFrom_ ? from->mixAlpha() : 1.0f;
            ApplyEntry(s, skeleton, *from, rest * own);
            rest *= 1.0f - own;
        }
        // Must come before the next track, which takes the names shown now as its base.
        ResolveAttachments(s, skeleton);
    }
    // The transforms follow when first read.
    skeleton.MarkStale(0);
}

}  // namespace engine
