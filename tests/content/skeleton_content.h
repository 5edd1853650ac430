/*
 * Gives the content tests one table of shipped skeletons and the tools to load, pose and measure
 * them. ShippedSkeletons pairs each file with the names and states its code expects; a test walks
 * that table, loads each path with LoadOrFail and checks the data directly or through Posed. The
 * measuring functions read the skeleton that Posed::At has just posed, so At comes before them.
 */
#pragma once

// The shipped character skeletons, with what each class's code asks of them.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data_cache.h"
#include "level/player_e_state.h"

namespace content_test {

namespace names = slowshot::skeleton_names;

/// (index, state name) of a class's states.
struct State {
    int index;
    std::string name;
};

// The views and spans borrow their text from the name tables, which must outlive the case; the
// states alone are owned copies.
struct SkeletonCase {
    const char* name;
    std::string_view path;
    std::vector<State> states;
    std::span<const std::string_view> bones;
    std::span<const std::string_view> slots;
    std::span<const std::string_view> events;
    std::span<const std::string_view> animations;
    bool standing;  ///< feet on the ground half a unit under the origin
};

inline std::vector<State> StatesOf(std::span<const std::string_view> names) {
    std::vector<State> out;
    // The index is the name's position in the table, so reordering the table changes which list
    // entry a state is checked against.
    for (size_t i = 0; i < names.size(); ++i) out.push_back({static_cast<int>(i), std::string(names[i])});
    return out;
}

inline std::vector<State> PlayerStates() {
    std::vector<State> out;
    // The index kept is the enum value, not a running count: if 3 were no state, 4 would still be
    // stored as 4. A state numbered 200 or above would be missed, so the bound must stay above the
    // largest value.
    for (int32_t v = 0; v < 200; ++v)
        if (slowshot::IsPlayerEState(v))
            out.push_back({v, std::string(slowshot::ToString(static_cast<slowshot::PlayerEState>(v)))});
    return out;
}

inline std::vector<SkeletonCase> ShippedSkeletons() {
    // An empty span makes the matching name check loop zero times, for skeletons with no such
    // names to check.
    const std::span<const std::string_view> none;
    std::vector<SkeletonCase> out = {
        {"player", names::player::kFile, PlayerStates(), names::player::kBones, names::player::kSlots,
         names::player::kEvents, names::player::kAnimations, true},
        {"boss", names::boss::kFile, StatesOf(names::boss::kStates), names::boss::kBones, none, none,
         names::boss::kAnimations, true},
        {"spider boss", names::boss_spider::kFile, StatesOf(names::boss_spider::kStates),
         names::boss_spider::kBones, none, names::boss_spider::kEvents, names::boss_spider::kAnimations,
         true},
        {"spider boss's tail", names::boss_spider_tail::kFile, StatesOf(names::boss_spider_tail::kStates),
         names::boss_spider_tail::kBones, none, names::boss_spider_tail::kEvents,
         names::boss_spider_tail::kAnimations, false},
        {"bat boss", names::boss_bat::kFile, StatesOf(names::boss_bat::kStates), names::boss_bat::kBones,
         none, names::boss_bat::kEvents, names::boss_bat::kAnimations, false},
        {"laser boss", names::boss_laser::kFile, StatesOf(names::boss_laser::kStates),
         names::boss_laser::kBones, none, none, names::boss_laser::kAnimations, true},
        {"hostage", names::hostage::kFile, StatesOf(names::hostage::kStates), names::hostage::kBones, none,
         none, none, true},
        {"archer trap", names::trap::kFile, StatesOf(names::trap::kStates), names::trap::kBones, none,
         names::trap::kEvents, none, true},
    };
    const char* kinds[] = {"standing enemy", "flying enemy", "rope enemy", "spider"};
    // The file's position picks its label and marks the first one as standing, so the order of
    // kFiles matters and it may hold at most four entries.
    for (size_t i = 0; i < names::enemy::kFiles.size(); ++i)
        out.push_back({kinds[i], names::enemy::kFiles[i], StatesOf(names::enemy::kStates),
                       names::enemy::kBones, none, none, names::enemy::kAnimations, i == 0});
    return out;
}

inline std::shared_ptr<const engine::SkeletonData> LoadOrFail(std::string_view path) {
    auto r = engine::SkeletonDataCache::Get(path);
    // An ASSERT macro cannot be used in a function that returns a value, so a failure is recorded
    // here and null returned; callers assert on the pointer before using it.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.value : nullptr;
}

/// A skeleton posed by one animation at `time` on track 0.
struct Posed {
    explicit Posed(std::shared_ptr<const engine::SkeletonData> data) : skeleton(data), state(data) {}
    void At(std::string_view animation, float time) {
        // Bones the new animation does not key would otherwise keep the pose of the previous call,
        // and the result would depend on the order of calls.
        skeleton.SetToSetupPose();
        state.ClearTracks();
        // The time is set before Apply, which poses from it. Looping is off because tests also
        // sample at the full duration, where a loop could wrap to the start.
        if (auto e = state.SetAnimation(0, animation, false)) e->SetTrackTime(time);
        state.Apply(skeleton);
    }
    engine::Skeleton skeleton;
    engine::AnimationState state;
};

/// The lowest point any attachment shows, in skeleton space.
float LowestPoint(const engine::Skeleton& s);

/// Bones an animation keys (any property).
std::vector<std::string> KeyedBones(const engine::Animation& a, const engine::SkeletonData& data);
/// What an animation keys, as "bone.rotate", "bone.translate", "bone.scale".
std::vector<std::string> KeyedProperties(const engine::Animation& a, const engine::SkeletonData& data);

}  // namespace content_test
