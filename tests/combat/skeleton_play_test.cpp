/*
 * Checks what the skeleton wrappers do with tracks, poses and lookups: playing, queueing, fading,
 * clearing, flipping, time scale and bone positions. Calls go in through the wrapper, time is
 * advanced by stepping the engine's skeleton by hand, and results are read from the animation
 * state or the bones. Playing needs an initialised wrapper and an id with an animation behind it;
 * a call without either returns null and leaves the track as it was. Tables share one wrapper
 * between rows, so each row first sets the tracks or the flip to a known start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/base_skeleton.h"
#include "combat/base_skeleton_graphic.h"
#include "common/game_manager_seams.h"
#include "engine/anim/bone.h"
#include "engine/core/log.h"
#include "skeleton_fixtures.h"
#include "support/engine_fixture.h"

namespace combat_test {
namespace {

class SkeletonPlayTest : public testing_support::EngineTest {
protected:
    SkeletonPlayTest() : wrapper(MakeSkeletonObject("hero")) {}
    engine::SkeletonAnimation& anim() { return *wrapper.skeletonAnimation; }
    // Read relative to the body bone, so it is the angle the animation sets. FindBone's result is
    // used unchecked, which needs a skeleton that has an "arm".
    float ArmRotation() { return wrapper.FindBone("arm")->localRotation(); }

    LoggingSkeleton& wrapper;
};

// Every play and add call of both wrappers, each with ids that hold no animation: nothing may
// change on the track (and nothing may crash).
TEST_F(SkeletonPlayTest, IdsWithoutAnAnimationChangeNothingInEitherWrapper) {
    LoggingSkeletonGraphic& graphic = MakeSkeletonGraphicObject("shop piece");
    wrapper.Init();
    graphic.Init();

    struct Variant {
        const char* name;
        std::function<engine::AnimationState*()> state;
        // The PlayAnim overloads without and with a mix duration, and the queueing call, wrapped
        // alike so that one loop can run them on both wrappers.
        std::function<void(int id)> play3, play4, add;
    };
    const Variant variants[] = {
        {"world", [&] { return wrapper.state(); }, [&](int id) { wrapper.PlayAnim(id, 0, true); },
         [&](int id) { wrapper.PlayAnim(id, 0, true, 0.2f); },
         [&](int id) { wrapper.AddAnim(id, 0, true, 0.0f); }},
        {"interface", [&] { return graphic.state(); }, [&](int id) { graphic.PlayAnim(id, 0, true); },
         [&](int id) { graphic.PlayAnim(id, 0, true, 0.2f); },
         [&](int id) { graphic.AddAnim(id, 0, true, 0.0f); }},
    };
    struct Id {
        const char* name;
        int id;
    };
    // The animation list has five entries, 0 to 4, the last of them empty. So 5 is the first index
    // outside it, and the large values on either side catch a bounds test that looks at one end
    // only.
    const Id ids[] = {{"None", TestState::kNone},
                      {"empty slot", TestState::kNoAnim},
                      {"past the end", 5},
                      {"far past the end", 1 << 20},
                      {"very negative", -(1 << 20)}};

    for (const Variant& v : variants) {
        for (const Id& id : ids) {
            for (const auto& [callName, call] :
                 {std::pair{"PlayAnim(3)", v.play3}, std::pair{"PlayAnim(4)", v.play4},
                  std::pair{"AddAnim", v.add}}) {
                SCOPED_TRACE(std::string(v.name) + " " + callName + " " + id.name);
                engine::AnimationState* state = v.state();
                ASSERT_NE(state, nullptr);
                // Set on the state itself, not through the wrapper under test, so each call starts
                // from the same playing track with nothing queued.
                state->SetAnimation(0, "idle", true);
                call(id.id);
                EXPECT_EQ(CurrentName(state, 0), "idle");
                // A queued animation does not change the current one, so a wrong AddAnim would
                // show only here.
                EXPECT_EQ(state->GetCurrent(0)->next(), nullptr);
            }
        }
    }
}

// Before Init the play and add calls answer null and the track stays empty, so callers must be
// ready for a null entry.
TEST_F(SkeletonPlayTest, PlayAndAddWaitForInitThenPlay) {
    EXPECT_FALSE(wrapper.isInitSkeleton());
    EXPECT_EQ(wrapper.PlayAnim(kShot, 0, false), nullptr);
    EXPECT_EQ(wrapper.PlayAnim(kShot, 0, false, 0.1f), nullptr);
    EXPECT_EQ(wrapper.AddAnim(kShot, 0, false, 0.0f), nullptr);
    EXPECT_EQ(wrapper.AddEmptyAnim(0, 0.1f, 0.0f), nullptr);
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "");

    wrapper.Init();
    EXPECT_TRUE(wrapper.isInitSkeleton());
    ASSERT_NE(wrapper.PlayAnim(kShot, 0, false), nullptr);
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "shot");
}

TEST_F(SkeletonPlayTest, AnEmptySlotKeepsTheCurrentAnimationPlaying) {
    wrapper.Init();
    wrapper.PlayAnim(kRun, 0, true);
    anim().Step(0.1f);
    EXPECT_EQ(wrapper.PlayAnim(kNoAnim, 0, false), nullptr);
    anim().Step(0.1f);
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "run");
    // 0.1 + 0.1 s: the refused call neither restarted run nor held it back.
    EXPECT_NEAR(wrapper.state()->GetCurrent(0)->trackTime(), 0.2f, 1e-5f);
}

TEST_F(SkeletonPlayTest, QueuedAnimationsTakeOverAtTheirDelay) {
    struct Case {
        const char* name;
        int first;
        bool firstLoop;
        int queued;
        float delay;
        float step;
        const char* expected;
    };
    // Shot lasts 0.5 s, so 0.45 and 0.55 lie on either side of its end; idle lasts 1 s, so 0.9 and
    // 1.1 lie on either side of its first cycle. With a delay of 0.3 the hand-over comes in
    // mid-cycle, between 0.25 and 0.35. When nothing is queued, the finished shot stays the
    // current entry.
    const Case cases[] = {
        {"delay 0 waits for the one-shot's end", kShot, false, kIdle, 0.0f, 0.45f, "shot"},
        {"delay 0 starts when the one-shot ends", kShot, false, kIdle, 0.0f, 0.55f, "idle"},
        {"delay 0 behind a loop waits for its cycle to end", kIdle, true, kRun, 0.0f, 0.9f, "idle"},
        {"delay 0 behind a loop starts at its cycle's end", kIdle, true, kRun, 0.0f, 1.1f, "run"},
        {"a positive delay is the track time of the hand-over (before)", kIdle, true, kRun, 0.3f, 0.25f,
         "idle"},
        {"a positive delay is the track time of the hand-over (after)", kIdle, true, kRun, 0.3f, 0.35f,
         "run"},
        {"an empty slot queues nothing", kShot, false, kNoAnim, 0.0f, 0.55f, "shot"},
        {"None queues nothing", kShot, false, kNone, 0.0f, 0.55f, "shot"},
    };
    wrapper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper.ClearTracks();
        wrapper.PlayAnim(c.first, 0, c.firstLoop);
        wrapper.AddAnim(c.queued, 0, true, c.delay);
        anim().Step(c.step);
        EXPECT_EQ(CurrentName(wrapper.state(), 0), c.expected);
    }
}

// With nothing to wait for, the queued animation is current before any step is made.
TEST_F(SkeletonPlayTest, AddOnAnEmptyTrackPlaysAtOnce) {
    wrapper.Init();
    wrapper.AddAnim(kRun, 1, true, 0.0f);
    EXPECT_EQ(CurrentName(wrapper.state(), 1), "run");
}

// With delay 0 the fade is timed to finish with the shot: it takes over at 0.5 - 0.2 = 0.3 s,
// between the readings at 0.2 and 0.4.
TEST_F(SkeletonPlayTest, QueuedEmptyFadesTheTrackOutAfterTheCurrentOne) {
    wrapper.Init();
    wrapper.PlayAnim(kShot, 1, false);
    ASSERT_NE(wrapper.AddEmptyAnim(1, 0.2f, 0.0f), nullptr);
    anim().Step(0.2f);
    EXPECT_EQ(CurrentName(wrapper.state(), 1), "shot");
    anim().Step(0.2f);  // the fade starts 0.2 s before the shot ends
    EXPECT_EQ(CurrentName(wrapper.state(), 1), engine::AnimationState::EmptyAnimationName());
}

TEST_F(SkeletonPlayTest, MixDurationCrossFadesFromThePreviousAnimation) {
    struct Case {
        const char* name;
        bool withMix;
        float mix;
        float expectedArm;  // aim holds the arm at 90, idle at 0; 0.25 s into the fade
    };
    // The arm goes from 90 to 0 in proportion to the fade: 0.25 of 0.5 s leaves 90 x 0.5 = 45, and
    // 0.25 of 1 s leaves 90 x 0.75 = 67.5.
    const Case cases[] = {
        {"without a mix the new animation shows at once", false, 0.0f, 0.0f},
        {"a 0.5 s mix is half way", true, 0.5f, 45.0f},
        {"a 1 s mix is a quarter of the way", true, 1.0f, 67.5f},
        {"a mix of 0 cuts", true, 0.0f, 0.0f},
    };
    wrapper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper.ClearTracks();
        wrapper.PlayAnim(kAim, 0, true);
        // Aim has to be applied once, so that there is a pose to fade from.
        anim().Step(0.1f);
        ASSERT_NEAR(ArmRotation(), 90.0f, 1e-3f);
        auto entry = c.withMix ? wrapper.PlayAnim(kIdle, 0, true, c.mix) : wrapper.PlayAnim(kIdle, 0, true);
        ASSERT_NE(entry, nullptr);
        if (c.withMix) {
            EXPECT_FLOAT_EQ(entry->mixDuration(), c.mix);
        }
        anim().Step(0.25f);
        EXPECT_NEAR(ArmRotation(), c.expectedArm, 1e-3f);
    }
}

TEST_F(SkeletonPlayTest, EmptyAndClearActOnTheTracks) {
    wrapper.Init();
    wrapper.PlayAnim(kIdle, 0, true);
    wrapper.PlayAnim(kShot, 1, false);
    wrapper.PlayAnim(kAim, 2, true);
    anim().Step(0.1f);

    // An emptied track still has an entry, the empty animation under its own name; a cleared one
    // has none, which CurrentName reports as "". The checks below depend on that difference.
    wrapper.SetEmpty(2, 0.0f);
    EXPECT_EQ(CurrentName(wrapper.state(), 2), engine::AnimationState::EmptyAnimationName());
    wrapper.ClearTrack(1);
    EXPECT_EQ(CurrentName(wrapper.state(), 1), "");
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "idle");
    wrapper.SetAllEmpty(0.1f);
    EXPECT_EQ(CurrentName(wrapper.state(), 0), engine::AnimationState::EmptyAnimationName());
    wrapper.ClearTracks();
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "");

    wrapper.PlayAnim(kAim, 0, true);
    anim().Step(0.1f);
    wrapper.Clear();
    // No step follows Clear, so it must both drop the track and turn the arm back from 90 itself.
    EXPECT_EQ(CurrentName(wrapper.state(), 0), "");
    EXPECT_FLOAT_EQ(ArmRotation(), 0.0f);  // back in the setup pose
}

TEST_F(SkeletonPlayTest, FlipIsSetNotToggled) {
    struct Case {
        const char* name;
        std::vector<bool> sets;
        float scaleX;
    };
    // The repeated values are the point: a call that toggled would turn "true twice" back to 1.
    const Case cases[] = {
        {"true", {true}, -1.0f},
        {"true twice", {true, true}, -1.0f},
        {"false", {false}, 1.0f},
        {"false twice", {false, false}, 1.0f},
        {"true then false", {true, false}, 1.0f},
        {"false then true three times", {false, true, true, true}, -1.0f},
    };
    wrapper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the row before, since the flip stays on the skeleton.
        wrapper.SetFlip(false);
        for (bool flip : c.sets) wrapper.SetFlip(flip);
        EXPECT_FLOAT_EQ(anim().skeleton()->scale().x, c.scaleX);
        EXPECT_EQ(wrapper.Flip(), c.scaleX < 0.0f);
    }
}

TEST_F(SkeletonPlayTest, TimeScaleSpeedsTheSkeletonUp) {
    wrapper.Init();
    wrapper.SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(wrapper.TimeScale(), 2.0f);
    wrapper.PlayAnim(kIdle, 0, true);
    anim().Step(0.25f);
    // 0.25 s of stepping at scale 2 moves the track on by 0.5 s.
    EXPECT_NEAR(wrapper.state()->GetCurrent(0)->trackTime(), 0.5f, 1e-5f);
}

TEST_F(SkeletonPlayTest, WithoutASkeletonEveryCallIsHarmless) {
    engine::ScopedLogCapture log;
    engine::GameObject& o = engine::GameObject::Create("no data");
    o.AddComponent<engine::SkeletonAnimation>();  // no skeleton data: never initialises
    LoggingSkeleton& bare = o.AddComponent<LoggingSkeleton>();
    bare.animAssets = TestAnimAssets();

    // The clearing calls come before Init on purpose: they must cope with having no state, both
    // before the failed Init and, for the lonely wrapper below, after it.
    bare.ClearTracks();
    bare.ClearTrack(0);
    bare.SetAllEmpty(0.1f);
    EXPECT_EQ(bare.SetEmpty(0, 0.1f), nullptr);
    bare.Clear();
    bare.Init();
    EXPECT_FALSE(bare.isInitSkeleton());
    EXPECT_TRUE(log.Contains("BaseSpine on 'no data': no skeleton to animate"));
    EXPECT_EQ(bare.PlayAnim(kIdle, 0, true), nullptr);
    // There is no skeleton to hold the flip, so the call has no effect and Flip stays false; the
    // time scale likewise reads as the neutral 1.
    bare.SetFlip(true);
    EXPECT_FALSE(bare.Flip());
    EXPECT_FLOAT_EQ(bare.TimeScale(), 1.0f);
    EXPECT_EQ(bare.FindBone("root"), nullptr);
    EXPECT_FALSE(bare.FindBoneWorldPosition("root").has_value());

    // A wrapper on an object without any skeleton component at all.
    LoggingSkeleton& lonely = engine::GameObject::Create("lonely").AddComponent<LoggingSkeleton>();
    lonely.Init();
    lonely.ClearTracks();
    EXPECT_FALSE(lonely.isInitSkeleton());
}

TEST_F(SkeletonPlayTest, BoneWorldPositionsAnswerTheGameManagersQuestion) {
    LoggingSkeleton& boss = MakeSkeletonObject("boss", {3.0f, 2.0f, 5.0f});
    boss.Init();
    // The game manager asks the map's boss through IBaseSkeletonSeam.
    slowshot::UpdateMonoBeha* asUpdate = &boss;
    // A cast sideways, from one base of the wrapper to another, which works only if the object
    // really implements the seam. A null here would mean the question cannot be asked.
    const auto* seam = dynamic_cast<const slowshot::IBaseSkeletonSeam*>(asUpdate);
    ASSERT_NE(seam, nullptr);

    struct Case {
        const char* name;
        bool flip;
        const char* bone;
        bool found;
        engine::Vec3 expected;
    };
    // Offsets add to the object's position (3, 2, 5): the head is 1 + 0.8 up, at y 3.8, and the
    // arm 0.3 right and 1 up, at (3.3, 3.0). Mirroring negates the sideways part only, so the arm
    // moves to x 2.7.
    const Case cases[] = {
        {"root sits on the object", false, "root", true, {3.0f, 2.0f, 5.0f}},
        {"head", false, "head", true, {3.0f, 3.8f, 5.0f}},
        {"arm", false, "arm", true, {3.3f, 3.0f, 5.0f}},
        {"arm of a mirrored skeleton", true, "arm", true, {2.7f, 3.0f, 5.0f}},
        {"unknown bone", false, "tail", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss.SetFlip(c.flip);
        const auto pos = seam->FindBoneWorldPosition(c.bone);
        ASSERT_EQ(pos.has_value(), c.found);
        // An unknown bone gives an empty optional, which must not be dereferenced below.
        if (!c.found) continue;
        EXPECT_NEAR(pos->x, c.expected.x, 1e-5f);
        EXPECT_NEAR(pos->y, c.expected.y, 1e-5f);
        EXPECT_FLOAT_EQ(pos->z, c.expected.z);
    }
}

TEST_F(SkeletonPlayTest, InitCapturesSkinsAndReportsMissingAnimationsOnce) {
    engine::ScopedLogCapture log;
    // Index 1 names an animation the skeleton lacks, while index 2 is an empty slot. The list has
    // to be set before Init, which checks it.
    wrapper.animAssets = {"idle", "jump", ""};
    wrapper.Init();
    wrapper.Init();
    // Two Init calls must still leave each skin in the list once.
    EXPECT_EQ(wrapper.skins, (std::vector<std::string>{"default", "ninja"}));
    int reports = 0;
    for (const auto& line : log.lines())
        reports += line.find(
                       "Skeletons/test_hero.json: field 'animAssets[1]' of 'hero' names no animation: "
                       "'jump'") != std::string::npos;
    // The first Init reports the bad name and the second stays quiet about it, so a wrapper that
    // is initialised again does not fill the log.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(wrapper.PlayAnim(1, 0, true), nullptr);  // the runtime refuses the unknown name
}

}  // namespace
}  // namespace combat_test
