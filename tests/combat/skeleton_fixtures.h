#pragma once

// A small skeleton and wrapper wrappers that log what they hear, for the combat tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/base_skeleton.h"
#include "combat/base_skeleton_graphic.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_json.h"
#include "engine/core/game_object.h"

namespace combat_test {

// Bones: "root", "body" (1 up), "head" (0.8 above the body), "arm" (on the body, 0.3 right).
// Slots: "torso" on the body shows a 0.6 x 1 rect centred on it (y 0.5 .. 1.5 above the root);
// "face" on the head shows a circle of radius 0.25.
//   idle  1 s: arm held at 0; "step" at 0.5
//   run   0.5 s: arm held at 0; "bui" at 0.25
//   shot  0.5 s: arm turns 0 -> 90; "one" at 0.1, "off" at 0.4
//   aim   1 s: arm held at 90
inline constexpr const char* kTwoBoneJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1, "length": 0.5},
    {"name": "head", "parent": "body", "y": 0.8, "length": 0.3},
    {"name": "arm", "parent": "body", "x": 0.3, "length": 0.6}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "box"},
    {"name": "face", "bone": "head", "attachment": "ball"}
  ],
  "skins": {
    "default": {
      "torso": {"box": {"type": "rect", "width": 0.6, "height": 1, "color": "3366cc"}},
      "face": {"ball": {"type": "circle", "radius": 0.25, "color": "ffcc99"}}
    },
    "ninja": {
      "torso": {"box": {"type": "rect", "width": 0.6, "height": 1, "color": "202020"}}
    }
  },
  "events": {"step": {}, "bui": {}, "one": {}, "off": {}},
  "animations": {
    "idle": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0.5, "name": "step"}]
    },
    "run": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}},
      "events": [{"time": 0.25, "name": "bui"}]
    },
    "shot": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
      "events": [{"time": 0.1, "name": "one"}, {"time": 0.4, "name": "off"}]
    },
    "aim": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}]}}
    }
  }
})";

inline std::shared_ptr<const engine::SkeletonData> MakeTwoBoneSkeleton() {
    auto result = engine::SkeletonJson::Read(kTwoBoneJson, "Skeletons/test_hero.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result.value : nullptr;
}

/// Animation ids of the test skeleton, the way each class's EState indexes its animation list.
enum TestState : int { kNone = -1, kIdle = 0, kRun = 1, kShot = 2, kAim = 3, kNoAnim = 4 };

/// The list matching TestState: slot 4 holds no animation.
inline std::vector<std::string> TestAnimAssets() { return {"idle", "run", "shot", "aim", ""}; }

/// Every notice a wrapper hears, as "event one" / "complete shot", and hooks to act on them.
struct NoticeLog {
    std::vector<std::string> lines;
    std::function<void(engine::TrackEntry&, const engine::Event&)> onEvent;
    std::function<void(engine::TrackEntry&)> onComplete;

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    void Event(engine::TrackEntry& entry, const engine::Event& e) {
        lines.push_back("event " + e.name);
        if (onEvent) onEvent(entry, e);
    }
    void Complete(engine::TrackEntry& entry) {
        lines.push_back("complete " + entry.animationName());
        if (onComplete) onComplete(entry);
    }
};

class LoggingSkeleton : public slowshot::BaseSkeleton {
public:
    void OnEvent(engine::TrackEntry& entry, const engine::Event& e) override { notices.Event(entry, e); }
    void OnComplete(engine::TrackEntry& entry) override { notices.Complete(entry); }
    using BaseSkeleton::state;
    NoticeLog notices;
};

class LoggingSkeletonGraphic : public slowshot::BaseSkeletonGraphic {
public:
    void OnEvent(engine::TrackEntry& entry, const engine::Event& e) override { notices.Event(entry, e); }
    void OnComplete(engine::TrackEntry& entry) override { notices.Complete(entry); }
    using BaseSkeletonGraphic::state;
    NoticeLog notices;
};

/// A world skeleton of the test data on a new object, with `Wrapper` beside it (not yet Init).
template <class Wrapper = LoggingSkeleton>
Wrapper& MakeSkeletonObject(const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject& o = engine::GameObject::Create(name);
    o.transform().SetPosition(position);
    engine::SkeletonDef def;
    def.data = MakeTwoBoneSkeleton();
    o.AddComponent<engine::SkeletonAnimation>(def);
    Wrapper& wrapper = o.AddComponent<Wrapper>();
    wrapper.animAssets = TestAnimAssets();
    return wrapper;
}

/// The interface variant: a SkeletonGraphic and a LoggingSkeletonGraphic (not yet Init).
inline LoggingSkeletonGraphic& MakeSkeletonGraphicObject(const std::string& name) {
    engine::GameObject& o = engine::GameObject::Create(name);
    engine::SkeletonDef def;
    def.data = MakeTwoBoneSkeleton();
    o.AddComponent<engine::SkeletonGraphic>(def);
    LoggingSkeletonGraphic& wrapper = o.AddComponent<LoggingSkeletonGraphic>();
    wrapper.animAssets = TestAnimAssets();
    return wrapper;
}

/// The animation playing on `track`, or "" when none.
inline std::string CurrentName(const engine::AnimationState* state, int track) {
    if (!state) return "";
    auto entry = state->GetCurrent(track);
    return entry ? entry->animationName() : "";
}

}  // namespace combat_test
