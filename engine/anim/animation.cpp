/*
 * Samples keyed timelines: KeyAtOrBefore finds the key in force, and the samplers hold its value
 * or blend it with the next key's. A caller's cursor makes the search cheap in forward playback.
 */
#include "engine/anim/animation.h"

#include <algorithm>

namespace engine {

int KeyAtOrBefore(const std::vector<float>& times, float time) {
    // upper_bound gives the first key after `time`, so one step back is the key in force: with
    // keys 0, 0.5 and 1, time 0.5 gives 1 and time -0.1 gives -1.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

int KeyAtOrBefore(const std::vector<float>& times, float time, int& cursor) {
    const int n = static_cast<int>(times.size());
    // Key i is the answer when it is at or before `time` and the next one after it.
    const auto answers = [&](int i) {
        // The range is tested first, so a cursor left from a longer timeline is rejected before it
        // indexes anything.
        return i >= -1 && i < n && (i < 0 || times[i] <= time) && (i + 1 >= n || times[i + 1] > time);
    };
    if (!answers(cursor)) cursor = answers(cursor + 1) ? cursor + 1 : KeyAtOrBefore(times, time);
    return cursor;
}

namespace {

// The eased share of the way from key i to key i + 1 at `time`.
float Fraction(const std::vector<float>& times, const std::vector<Curve>& curves, int i, float time) {
    // Needs a key after i; strictly increasing times keep the divisor above 0.
    const float t0 = times[i], t1 = times[i + 1];
    return curves[i].Evaluate((time - t0) / (t1 - t0));
}

}  // namespace

Vec2 BoneTimeline::Sample(float time) const {
    int cursor = -1;
    return Sample(time, cursor);
}

Vec2 BoneTimeline::Sample(float time, int& cursor) const {
    const int i = KeyAtOrBefore(times, time, cursor);
    if (i < 0) return property == BoneProperty::Scale ? Vec2{1.0f, 1.0f} : Vec2{};
    // The last key holds from here on, and Fraction would have no next key to read.
    if (i + 1 >= static_cast<int>(times.size())) return values[i];
    return Vec2::Lerp(values[i], values[i + 1], Fraction(times, curves, i, time));
}

bool ColorTimeline::Sample(float time, Rgba& out) const {
    int cursor = -1;
    return Sample(time, out, cursor);
}

bool ColorTimeline::Sample(float time, Rgba& out, int& cursor) const {
    const int i = KeyAtOrBefore(times, time, cursor);
    // `out` is left untouched.
    if (i < 0) return false;
    if (i + 1 >= static_cast<int>(times.size())) {
        out = colors[i];
        return true;
    }
    const float f = Fraction(times, curves, i, time);
    const Rgba& a = colors[i];
    const Rgba& b = colors[i + 1];
    out = {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
    return true;
}

const std::string* AttachmentTimeline::NameAt(float time) const {
    int cursor = -1;
    return NameAt(time, cursor);
}

const std::string* AttachmentTimeline::NameAt(float time, int& cursor) const {
    const int i = KeyAtOrBefore(times, time, cursor);
    return i < 0 ? nullptr : &names[i];
}

}  // namespace engine
