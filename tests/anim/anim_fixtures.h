#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_json.h"

namespace anim_test {

// Two bones: "root" and "arm" (one unit to the right of root). Slot "body" on root shows a rect
// "box"; slot "gun" on the arm shows the polygon "pistol", or the sprite "rifle". Skin "red" swaps
// the box for a circle.
//   aim    1 s, not meant to loop: arm turns 0 -> 90; "fire" (int 7) at 0.25, "step" at 1.0
//   cycle  0.5 s loop: arm held at 0; "step" at 0, "fire" at 0.25
//   rest   1 s: arm rotation held at 0
//   reach  1 s: arm rotation held at 90, arm raised by 1
//   draw   0.5 s: gun shows "rifle" from 0, nothing from 0.5; body tint white -> black
//   ease   1 s: arm turns 0 -> 100 along a Bezier curve
inline constexpr const char* kTwoBoneJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "length": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "gun", "bone": "arm", "attachment": "pistol", "color": "ffffff80"}
  ],
  "skins": {
    "default": {
      "body": {"box": {"type": "rect", "width": 1, "height": 2, "color": "3366cc"}},
      "gun": {
        "pistol": {"type": "polygon", "points": [0, 0, 0.5, 0, 0.5, 0.2]},
        "rifle": {"type": "sprite", "path": "Weapons/rifle", "width": 1, "height": 0.25, "x": 0.5}
      }
    },
    "red": {
      "body": {"box": {"type": "circle", "radius": 0.5, "color": "ff0000"}}
    }
  },
  "events": {"fire": {"int": 1, "string": "bang"}, "step": {}},
  "animations": {
    "aim": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.25, "name": "fire", "int": 7}, {"time": 1, "name": "step"}]
    },
    "cycle": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}},
      "events": [{"time": 0, "name": "step"}, {"time": 0.25, "name": "fire"}]
    },
    "rest": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}
    },
    "reach": {
      "bones": {"arm": {
        "rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}],
        "translate": [{"time": 0, "y": 1}]
      }}
    },
    "draw": {
      "slots": {
        "gun": {"attachment": [{"time": 0, "name": "rifle"}, {"time": 0.5, "name": null}]},
        "body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.5, "color": "000000ff"}]}
      }
    },
    "ease": {
      "bones": {"arm": {"rotate": [
        {"time": 0, "angle": 0, "curve": {"cx1": 0.25, "cy1": 0, "cx2": 0.75, "cy2": 1}},
        {"time": 1, "angle": 100}
      ]}}
    }
  }
})";

inline std::shared_ptr<const engine::SkeletonData> MakeTwoBoneSkeleton() {
    auto result = engine::SkeletonJson::Read(kTwoBoneJson, "Skeletons/two_bone.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result.value : nullptr;
}

/// A skeleton, its state, and a log of every notice as text ("complete cycle", "event fire").
struct Rig {
    std::shared_ptr<const engine::SkeletonData> data = MakeTwoBoneSkeleton();
    engine::Skeleton skeleton{data};
    engine::AnimationState state{data};
    std::vector<std::string> log;

    Rig() {
        state.AddStartListener(
            [this](engine::TrackEntry& e) { log.push_back("start " + e.animationName()); });
        state.AddInterruptListener(
            [this](engine::TrackEntry& e) { log.push_back("interrupt " + e.animationName()); });
        state.AddEndListener([this](engine::TrackEntry& e) { log.push_back("end " + e.animationName()); });
        state.AddCompleteListener(
            [this](engine::TrackEntry& e) { log.push_back("complete " + e.animationName()); });
        state.AddEventListener(
            [this](engine::TrackEntry&, const engine::Event& ev) { log.push_back("event " + ev.name); });
    }

    /// Advances and poses, the way the component does every frame.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
    }
    void Steps(int count, float seconds) {
        for (int i = 0; i < count; ++i) Step(seconds);
    }
    engine::Bone& arm() { return *skeleton.FindBone("arm"); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }
};

}  // namespace anim_test
