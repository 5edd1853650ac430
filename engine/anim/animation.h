#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/anim/rgba.h"
#include "engine/core/math.h"

namespace engine {

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };

/// The index of the last key at or before `time`, or -1 before the first key.
int KeyAtOrBefore(const std::vector<float>& times, float time);
/// The same, trying first the index found last time (`cursor`, updated) and the one after it:
/// time mostly moves a little forward.
int KeyAtOrBefore(const std::vector<float>& times, float time, int& cursor);

/// Keys of one bone property, relative to the setup pose: rotate adds degrees (in x), translate
/// adds an offset, scale multiplies. curves[i] eases from key i to key i + 1.
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<float> times;  ///< seconds, strictly increasing
    std::vector<Vec2> values;
    std::vector<Curve> curves;

    /// The keyed value at `time`; before the first key the setup pose (offset 0, scale 1).
    Vec2 Sample(float time) const;
    /// The same, with a key cursor (see KeyAtOrBefore).
    Vec2 Sample(float time, int& cursor) const;
};

/// Keys of one slot's tint (absolute colours).
struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Rgba> colors;
    std::vector<Curve> curves;

    /// False before the first key (the slot keeps its setup colour).
    bool Sample(float time, Rgba& out) const;
    bool Sample(float time, Rgba& out, int& cursor) const;
};

/// Keys of one slot's attachment, by name; an empty name shows nothing.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;

    /// The name in force at `time`, or null before the first key (the setup attachment).
    const std::string* NameAt(float time) const;
    const std::string* NameAt(float time, int& cursor) const;
};

/// A named moment of an animation with its payload (the event's defaults unless the key set them).
struct Event {
    std::string name;
    float time = 0.0f;  ///< seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

/// One animation of a skeleton: keyed timelines and events. Its duration is its last key's time.
struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<Event> events;  ///< by time
};

}  // namespace engine
