#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an animation curve. Tangents are slopes (value per unit of time); an infinite
/// tangent holds the value flat up to the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve through keyframes, cubic Hermite between neighbouring keys (each segment shaped by the
/// left key's out-tangent and the right key's in-tangent); flat at the end keys' values outside
/// them. Authored ease curves for tweens are such curves.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time. A key whose time or value is not finite is
    /// dropped with a warning; of keys sharing a time the last one given wins.
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat tangents at both ends: slow, fast, slow.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// Adds a key in time order; it replaces a key at the same time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    /// The curve's value at `time`; 0 with no keys.
    float Evaluate(float time) const;
    /// The value with t01 in [0, 1] mapped onto the time span of the keys (first to last key):
    /// how a tween reads its ease curve.
    float EvaluateNormalized(float t01) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
