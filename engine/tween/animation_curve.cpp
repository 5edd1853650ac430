/*
 * Keeps keyframes in strictly ascending time order and reads values between them with cubic
 * Hermite segments. The constructor and both factories fill the curve through AddKey, which keeps
 * the times sorted and unique. Evaluate relies on both: the order for its binary search, the
 * uniqueness for a division by the gap between neighbours. EvaluateNormalized only rescales its
 * argument and leaves the rest to Evaluate.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // A NaN time would break the ordering that every lookup relies on.
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value)) {
            Log::Warning("animation curve: key " + std::to_string(i) +
                         " has no finite time or value; dropped");
            continue;
        }
        AddKey(keys[i]);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope falls back to 0, and the second key then
    // replaces the first, leaving a constant v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the first key not earlier than the new one, so a key at the same time can only be this
    // one. Expects a finite time; the constructor checks that for its own keys.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also a NaN time
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave a time strictly between the first and last key, so both neighbours
    // exist and dt is above 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    // Must come before the polynomial, where an infinite tangent would give infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are per unit of time but t runs 0 to 1 across the segment, hence the scaling by dt.
    // With flat keys (0, 0) and (2, 1), time 0.5 gives t = 0.25 and the value 0.15625.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * k0.value + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 +
           (-2.0f * t3 + 3.0f * t2) * k1.value;
}

float AnimationCurve::EvaluateNormalized(float t01) const {
    if (keys_.empty()) return 0.0f;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    return Evaluate(start + (end - start) * t01);
}

}  // namespace engine
