#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/fx/shape.h"

namespace engine {

/// A named moment of a clip, told to the clip player's listener as play passes it.
struct ClipEvent {
    float time = 0.0f;  ///< seconds from the clip's start
    std::string name;

    bool operator==(const ClipEvent&) const = default;
};

/// One picture of a clip, held for `duration` seconds. `offset` and `scale` place the player's
/// object relative to where it stood when the clip started; `alpha` fades the frame's shapes.
struct ClipFrame {
    float duration = 0.1f;
    std::vector<Shape> shapes;
    Vec2 offset;
    float scale = 1.0f;
    float alpha = 1.0f;

    bool operator==(const ClipFrame&) const = default;
};

/// Frames over time: a badge popping up, a floating text rising. With `interpolate`, offset, scale
/// and alpha glide from each frame to the next instead of stepping.
struct AnimationClip {
    std::string name;
    std::vector<ClipFrame> frames;
    std::vector<ClipEvent> events;  ///< in time order
    bool loop = false;
    bool interpolate = false;

    /// Seconds of one play: the sum of the frames' durations.
    float length() const;
    /// Whether any frame moves or scales the object (else the clip leaves the transform alone).
    bool movesTransform() const;
    const ClipEvent* FindEvent(std::string_view eventName) const;

    bool operator==(const AnimationClip&) const = default;
};

/// Reads a clip:
///   {"name": "Show", "loop": false, "interpolate": true,
///    "frames": [{"duration": 0.1, "shapes": [...], "offset": [0, 0.2], "scale": 1.2, "alpha": 1}],
///    "events": [{"time": 0.6, "name": "OnComplete"}]}
/// At least one frame, each lasting above 0 s; events within the clip, in time order.
bool ReadAnimationClip(JsonReader& r, const JsonValue& value, std::string_view path, AnimationClip& out);

}  // namespace engine
