/*
 * Measures how low a posed skeleton's visible attachments reach and lists what an animation's bone
 * timelines key, for the content tests. LowestPoint reads transforms already held by the skeleton,
 * so the caller must pose it first; the two key lists need nothing but loaded data.
 */
#include "skeleton_content.h"

#include <algorithm>

namespace content_test {

float LowestPoint(const engine::Skeleton& s) {
    // With nothing visible to measure, this start value comes back unchanged and fails a closeness
    // check against the ground.
    float low = 1e9f;
    for (const engine::Slot* slot : s.drawOrder()) {
        const engine::Attachment* a = slot->attachment();
        if (!a || slot->color().a <= 0.0f) continue;
        const engine::Affine2& m = slot->bone().skeletonTransform();
        // The radius is taken off after the transform, unscaled: a centre at y 0.2 with radius 0.5
        // reaches down to -0.3.
        if (a->shape == engine::AttachmentShape::Circle)
            low = std::min(low, m.Apply(a->offset).y - a->radius);
        else
            for (engine::Vec2 p : a->points) low = std::min(low, m.Apply(p).y);
    }
    return low;
}

std::vector<std::string> KeyedBones(const engine::Animation& a, const engine::SkeletonData& data) {
    std::vector<std::string> out;
    for (const engine::BoneTimeline& t : a.bones) {
        const std::string& n = data.bones[static_cast<size_t>(t.bone)].name;
        // A bone with both a rotate and a translate timeline is listed once, in first-seen order.
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

std::vector<std::string> KeyedProperties(const engine::Animation& a, const engine::SkeletonData& data) {
    std::vector<std::string> out;
    for (const engine::BoneTimeline& t : a.bones) {
        const char* p = t.property == engine::BoneProperty::Rotate      ? ".rotate"
                        : t.property == engine::BoneProperty::Translate ? ".translate"
                                                                        : ".scale";
        out.push_back(data.bones[static_cast<size_t>(t.bone)].name + p);
    }
    return out;
}

}  // namespace content_test
