/*
 * Drives an animation state through a rig in fixed time steps and checks what a track then plays:
 * which entry is current, how far it has run, how the arm is turned and in what order callbacks
 * are logged. Setting an animation replaces what the track holds, while adding queues behind it,
 * and each step then moves entries on, switches them and fades them. The expected numbers rest on
 * two lengths: aim turns the arm from 0 to 90 degrees over 1 s, and one round of cycle lasts 0.5
 * s.
 */
#include <gtest/gtest.h>

#include "anim_fixtures.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using anim_test::Rig;
using Lines = std::vector<std::string>;

TEST(AnimationStateQueue, SetAnimationReportsItsTrackAndNameAndRefusesUnknowns) {
    Rig rig;
    auto e = rig.state.SetAnimation(3, "aim", false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->trackIndex(), 3);
    EXPECT_EQ(e->animationName(), "aim");
    EXPECT_EQ(rig.state.GetCurrent(3), e);

    ScopedLogCapture logs;
    EXPECT_EQ(rig.state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(logs.Contains("Skeletons/two_bone.json: no animation 'dance'"));
    // Tracks run from 0 to kMaxTracks - 1, so -1 and kMaxTracks itself are the nearest indices
    // outside on either side.
    EXPECT_EQ(rig.state.AddAnimation(-1, "aim", false, 0), nullptr);
    EXPECT_EQ(rig.state.SetAnimation(AnimationState::kMaxTracks, "aim", false), nullptr);
    EXPECT_EQ(rig.state.GetCurrent(3), e);  // nothing changed
}

TEST(AnimationStateQueue, QueuedEntryTakesOverWhenThePreviousEnds) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    auto next = rig.state.AddAnimation(0, "cycle", true, 0);
    // A delay of 0 asks for the end of the entry before it: aim lasts 1 s and there is no mix to
    // take off, so 1.0.
    EXPECT_FLOAT_EQ(next->delay(), 1.0f);
    rig.Step(0.5f);
    EXPECT_EQ(rig.state.GetCurrent(0)->animationName(), "aim");
    rig.Step(0.5f);
    EXPECT_EQ(rig.state.GetCurrent(0), next);
    EXPECT_EQ(next->trackTime(), 0.0f);
    // The old entry reports its last events, completion and interruption before the new one
    // starts. The step that switches also fires cycle's key at time 0, although cycle has not
    // advanced yet.
    EXPECT_EQ(rig.log, (Lines{"start aim", "event fire", "event step", "complete aim", "interrupt aim",
                              "start cycle", "event step"}));
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(next->trackTime(), 0.25f);
}

TEST(AnimationStateQueue, QueuedDelayWorkedOutFromTheEndMinusTheMix) {
    struct Case {
        const char* name;
        bool loopFirst;
        float playedBefore;  // of the first entry, when the second is queued
        float mix;
        float delay;  // as passed
        float expectedDelay;
    };
    // A delay of zero or less is added to the previous entry's end, less the mix. For a one-shot
    // that end is its length, or the time played if that is later: 1 - 0.25 - 0.25 = 0.5, and 1.5
    // once it has run 1.5 s. For a loop it is the end of the round in progress: after 1.2 s of a
    // 0.5 s loop, 1.5.
    const Case cases[] = {
        {"end of a one-shot", false, 0.0f, 0.0f, 0.0f, 1.0f},
        {"fade ends at the end", false, 0.0f, 0.25f, 0.0f, 0.75f},
        {"negative delay starts earlier", false, 0.0f, 0.25f, -0.25f, 0.5f},
        {"a one-shot already over", false, 1.5f, 0.0f, 0.0f, 1.5f},
        {"a loop ends its cycle", true, 1.2f, 0.0f, 0.0f, 1.5f},
        {"a loop with a fade", true, 0.2f, 0.1f, 0.0f, 0.4f},
        {"positive delay as given", true, 0.2f, 0.1f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state.SetAnimation(0, c.loopFirst ? "cycle" : "aim", c.loopFirst);
        rig.Step(c.playedBefore);
        // The mix is set before queueing, because AddAnimation takes it into the delay it works
        // out.
        rig.state.SetMix(c.loopFirst ? "cycle" : "aim", "rest", c.mix);
        auto next = rig.state.AddAnimation(0, "rest", false, c.delay);
        EXPECT_FLOAT_EQ(next->delay(), c.expectedDelay);
        EXPECT_FLOAT_EQ(next->mixDuration(), c.mix);
    }
}

TEST(AnimationStateQueue, TheSwitchHappensAtTheDelayAndTheFadeRunsFromThere) {
    Rig rig;
    rig.state.SetMix("aim", "cycle", 0.25f);
    auto aim = rig.state.SetAnimation(0, "aim", false);
    auto cycle = rig.state.AddAnimation(0, "cycle", true, 0);
    // Cycle's delay is 1 - 0.25 = 0.75. These two steps reach 0.625, just short of it, and being
    // binary fractions they add up without rounding.
    rig.Step(0.5f);
    rig.Step(0.125f);
    EXPECT_EQ(rig.state.GetCurrent(0), aim);
    rig.Step(0.125f);  // aim is at 0.75: cycle takes over and fades in over 0.25 s
    EXPECT_EQ(rig.state.GetCurrent(0), cycle);
    // The entry fading out is no longer current but still advances and poses, reached through the
    // new one.
    EXPECT_EQ(cycle->mixingFrom(), aim.get());
    rig.Step(0.125f);
    EXPECT_FLOAT_EQ(cycle->mixAlpha(), 0.5f);
    // aim (at 0.875 s, 78.75 degrees) and cycle (0 degrees) weigh half each.
    EXPECT_NEAR(rig.arm().localRotation(), 39.375f, 1e-4f);
    EXPECT_EQ(rig.Count("complete aim"), 0);
    rig.Step(0.125f);  // the fade ends as aim reaches its end: its last event and completion report
    EXPECT_EQ(rig.Count("complete aim"), 1);
    EXPECT_EQ(rig.Count("event step"), 2);  // cycle's start, aim's end
    // The faded entry is let go on the step after its fade is full, so a further small step is
    // needed before end is reported.
    rig.Step(0.01f);
    EXPECT_EQ(cycle->mixingFrom(), nullptr);
    EXPECT_EQ(rig.log.back(), "end aim");
}

TEST(AnimationStateQueue, PositiveDelayCountsInThePreviousEntrysTime) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    auto next = rig.state.AddAnimation(0, "cycle", true, 0.3f);
    rig.Step(0.25f);
    EXPECT_NE(rig.state.GetCurrent(0), next);
    rig.Step(0.1f);
    EXPECT_EQ(rig.state.GetCurrent(0), next);
    // What a step has left after the switch goes to the new entry: 0.25 + 0.1 - 0.3 = 0.05.
    EXPECT_NEAR(next->trackTime(), 0.05f, 1e-6f);
}

TEST(AnimationStateQueue, AddingToAnEmptyTrackPlaysAfterTheDelay) {
    Rig rig;
    auto e = rig.state.AddAnimation(0, "aim", false, 0.5f);
    // With nothing to wait for, the entry is current at once, but its time stands at 0 and the arm
    // stays in the setup pose until the delay has passed.
    EXPECT_EQ(rig.state.GetCurrent(0), e);
    rig.Step(0.25f);
    EXPECT_EQ(e->trackTime(), 0.0f);
    EXPECT_EQ(rig.arm().localRotation(), 0.0f);
    rig.Step(0.5f);
    // 0.75 s have gone by, 0.5 of them as delay, which leaves 0.25 s of aim, or 22.5 degrees.
    EXPECT_FLOAT_EQ(e->trackTime(), 0.25f);
    EXPECT_NEAR(rig.arm().localRotation(), 22.5f, 1e-4f);
}

TEST(AnimationStateQueue, OneLongStepRunsThroughTheWholeQueueInOrder) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    rig.state.AddAnimation(0, "cycle", false, 0);
    auto last = rig.state.AddAnimation(0, "aim", false, 0);
    // The 2 s split into 1 for aim, 0.5 for cycle and 0.5 for the last aim. Each switch hands on
    // the rest, so no entry is skipped and no callback is lost.
    rig.Step(2.0f);
    EXPECT_EQ(rig.state.GetCurrent(0), last);
    EXPECT_FLOAT_EQ(last->trackTime(), 0.5f);
    EXPECT_EQ(rig.log, (Lines{"start aim", "event fire", "event step", "complete aim", "interrupt aim",
                              "start cycle", "event step", "event fire", "complete cycle", "interrupt cycle",
                              "start aim", "event fire"}));
}

TEST(AnimationStateQueue, SettingDropsTheQueue) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    auto queued = rig.state.AddAnimation(0, "cycle", true, 0);
    rig.state.SetAnimation(0, "rest", false);
    // Long enough to pass the 1 s delay the dropped entry had, so it would have started if it were
    // still queued.
    rig.Step(3.0f);
    EXPECT_EQ(rig.state.GetCurrent(0)->animationName(), "rest");
    EXPECT_TRUE(queued->ended());
    EXPECT_EQ(rig.Count("start cycle"), 0);
}

TEST(AnimationStateQueue, StateAndEntryTimeScalesMultiply) {
    Rig rig;
    rig.state.SetTimeScale(2.0f);
    auto e = rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.5f);
    e->SetTimeScale(0.5f);
    // 0.25 s * 2 * 0.5 adds 0.25 s to the track time.
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.75f);
    rig.state.SetTimeScale(-3.0f);  // counts as stopped
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.75f);
}

TEST(AnimationStateQueue, MixDurationsComeFromPairsOrTheDefault) {
    Rig rig;
    rig.state.SetDefaultMix(0.1f);
    rig.state.SetMix("aim", "reach", 0.3f);
    EXPECT_EQ(rig.state.SetAnimation(0, "aim", false)->mixDuration(), 0.0f);  // nothing to fade from
    EXPECT_FLOAT_EQ(rig.state.SetAnimation(0, "reach", false)->mixDuration(), 0.3f);
    // Pairs have a direction: aim to reach was given 0.3, but the way back from reach to aim was
    // not and takes the default.
    EXPECT_FLOAT_EQ(rig.state.SetAnimation(0, "aim", false)->mixDuration(), 0.1f);
}

TEST(AnimationStateQueue, ChangingTheMixOfAQueuedEntryKeepsItsFadeEndingOnTime) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    auto e = rig.state.AddAnimation(0, "cycle", true, 0);
    e->SetMixDuration(0.4f);
    // The delay was worked out, not given, so it moves with the mix: 1 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(e->delay(), 0.6f);
    e->SetDelay(0.2f);
    e->SetMixDuration(0.1f);  // a delay set by hand stays
    EXPECT_FLOAT_EQ(e->delay(), 0.2f);
}

TEST(AnimationStateQueue, EmptyAnimationFadesTheTrackOutToTheSetupPose) {
    Rig rig;
    auto reach = rig.state.SetAnimation(0, "reach", true);
    rig.Step(0.1f);
    EXPECT_FLOAT_EQ(rig.arm().localRotation(), 90.0f);
    auto empty = rig.state.SetEmptyAnimation(0, 0.5f);
    EXPECT_EQ(empty->animationName(), AnimationState::EmptyAnimationName());
    // Half of the fade: the arm is midway between reach (90 degrees, y = 1) and the setup pose (0
    // and 0).
    rig.Step(0.25f);
    EXPECT_NEAR(rig.arm().localRotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(rig.arm().localPosition().y, 0.5f, 1e-5f);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.arm().localRotation(), 0.0f, 1e-5f);
    EXPECT_NEAR(rig.arm().localPosition().y, 0.0f, 1e-5f);
    rig.Step(0.01f);
    EXPECT_TRUE(reach->ended());
    EXPECT_EQ(rig.Count("end reach"), 1);
}

TEST(AnimationStateQueue, QueuedEmptyAnimationEndsItsFadeWithThePreviousEntry) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    auto e = rig.state.AddEmptyAnimation(0, 0.2f, 0);
    // An empty entry follows the same rule for its delay: 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(e->delay(), 0.8f);
    EXPECT_FLOAT_EQ(e->mixDuration(), 0.2f);
}

TEST(AnimationStateQueue, ClearTrackEndsEverythingAndKeepsThePose) {
    Rig rig;
    rig.state.SetAnimation(0, "reach", true);
    rig.Step(0.1f);
    auto aim = rig.state.SetAnimation(0, "aim", false);
    // Only a quarter of this half second runs before the clear, so reach is still fading out and
    // has to be ended as well.
    aim->SetMixDuration(0.5f);
    rig.Step(0.25f);
    const float posed = rig.arm().localRotation();
    rig.log.clear();
    rig.state.ClearTrack(0);
    // The current entry ends first, then the one it was mixing from.
    EXPECT_EQ(rig.log, (Lines{"end aim", "end reach"}));
    EXPECT_EQ(rig.state.GetCurrent(0), nullptr);
    EXPECT_TRUE(aim->ended());
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(rig.arm().localRotation(), posed);
}

}  // namespace
}  // namespace engine
