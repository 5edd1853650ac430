/*
 * Checks which notices an AnimationState delivers, how often and in what order. The first suite
 * drives the two-bone rig with steps of many sizes and compares its log, which records notices as
 * text in the order they arrive. The second suite lets handlers replace, clear, queue or advance
 * animations while notices are still being delivered, and checks what becomes of the notices that
 * were waiting. The expected counts rest on the fixture's key times, so changing those animations
 * changes the numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim_fixtures.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using anim_test::Rig;
using Lines = std::vector<std::string>;

TEST(AnimationStateNotices, CompletionFiresOncePerLoopCycle) {
    struct Case {
        const char* name;
        float step;
        int steps;
        int completes;
    };
    // The cycle lasts 0.5 s, so the count is the whole number of halves in the time played: 128
    // steps of 1/64 are 2 s and give 4, while 4 steps of 0.4 are 1.6 s and give 3. 1/64 is exact
    // in binary, so the last small step lands right on the fourth end.
    const Case cases[] = {
        {"small steps over four cycles", 1.0f / 64, 128, 4},
        {"one step over three cycles", 1.5f, 1, 3},
        {"steps that straddle the ends", 0.4f, 4, 3},
        {"one step short of the end", 0.49f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state.SetAnimation(0, "cycle", true);
        rig.Steps(c.steps, c.step);
        EXPECT_EQ(rig.Count("complete cycle"), c.completes);
    }
}

TEST(AnimationStateNotices, HugeStepsAreBoundedAndAbsurdOnesRefused) {
    Rig rig;
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(0.1f);
    ScopedLogCapture logs;
    rig.Step(1e4f);  // 20000 loops in one step: the last 10000 report
    EXPECT_EQ(rig.Count("complete cycle"), 10000);
    rig.Step(1e30f);
    EXPECT_TRUE(logs.Contains("was advanced too far to report"));
    // The count has not moved, so the refused step reported no completions at all, not even a
    // bounded number.
    EXPECT_EQ(rig.Count("complete cycle"), 10000);
}

TEST(AnimationStateNotices, ABigStepReportsEachCycleInOrder) {
    Rig rig;
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(1.5f);
    // 1.5 s is exactly three cycles. The last "event step" is the key at 0 of the fourth cycle,
    // reached at the same moment as the third end.
    EXPECT_EQ(rig.log,
              (Lines{"start cycle", "event step", "event fire", "complete cycle", "event step", "event fire",
                     "complete cycle", "event step", "event fire", "complete cycle", "event step"}));
}

// However the time is cut up, every keyed moment that has passed reports exactly once.
TEST(AnimationStateNotices, NoEventIsSkippedOrRepeatedAtAnyStepOrSpeed) {
    struct Case {
        const char* name;
        float timeScale;
        float step;
        int steps;
    };
    const Case cases[] = {
        {"frames at 60 Hz", 1.0f, 1.0f / 60, 200},
        {"slow motion", 0.1f, 1.0f / 60, 300},
        {"time scale 5, 0.3 s frames", 5.0f, 0.3f, 7},
        {"uneven long steps", 1.0f, 0.7f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state.SetTimeScale(c.timeScale);
        auto entry = rig.state.SetAnimation(0, "cycle", true);
        // The slow-motion case finishes almost exactly on 0.5 s, where rounding decides whether
        // the first cycle counts, so the expected time is added up step by step in double instead
        // of worked out in one go.
        double played = 0;  // summed the way the state sums it
        for (int i = 0; i < c.steps; ++i) {
            rig.Step(c.step);
            played += static_cast<double>(c.step) * c.timeScale;
        }
        const int cycles = static_cast<int>(std::floor(played / 0.5));
        // "fire" sits 0.25 s into each cycle, hence the shift and the one added for the first. At
        // 60 Hz, 200 frames play about 3.33 s: 6 cycles, and 3.08 / 0.5 floors to 6, so 7 fires.
        // Below 0.25 s the formula gives 0.
        const int fires = static_cast<int>(std::floor((played - 0.25) / 0.5)) + 1;
        EXPECT_EQ(rig.Count("event step"), cycles + 1);  // one at 0 too
        EXPECT_EQ(rig.Count("event fire"), fires);
        EXPECT_EQ(rig.Count("complete cycle"), cycles);
    }
}

TEST(AnimationStateNotices, AOneShotReportsOnceHoweverFarItIsDriven) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    rig.Step(10.0f);
    rig.Step(10.0f);
    // "step" is keyed at 1.0, the very end of aim, and must still be told, ahead of the
    // completion. The second long step adds nothing.
    EXPECT_EQ(rig.log, (Lines{"start aim", "event fire", "event step", "complete aim"}));
}

TEST(AnimationStateNotices, EventsCarryTheirPayload) {
    Rig rig;
    std::vector<int> ints;
    std::vector<std::string> strings;
    rig.state.AddEventListener([&](TrackEntry&, const Event& e) {
        if (e.name != "fire") return;
        ints.push_back(e.intValue);
        strings.push_back(e.stringValue);
    });
    rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.3f);
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(0.3f);
    // The key in aim carries its own int, 7. The one in cycle has none and falls back to the 1
    // declared with the event; neither key sets a string, so both give the declared "bang".
    EXPECT_EQ(ints, (std::vector<int>{7, 1}));
    EXPECT_EQ(strings, (Lines{"bang", "bang"}));
}

TEST(AnimationStateNotices, NoticesArriveAfterTheStateHasAdvanced) {
    Rig rig;
    // A negative start makes the test fail if the handler is never called.
    float seenAt = -1;
    auto e = rig.state.SetAnimation(0, "aim", false);
    e->onEvent = [&](TrackEntry& entry, const Event& ev) {
        if (ev.name == "fire") seenAt = entry.trackTime();
    };
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(seenAt, 0.5f);  // the event sits at 0.25; the update was over when it was told
}

TEST(AnimationStateNotices, EntryHandlersComeBeforeStateListeners) {
    Rig rig;
    auto e = rig.state.SetAnimation(0, "cycle", true);
    e->onComplete = [&](TrackEntry&) { rig.log.push_back("entry complete"); };
    // The start notice was already delivered inside SetAnimation; clearing the log leaves just
    // what the step reports. Entry handler and rig listener write to the same log, which makes
    // their order visible.
    rig.log.clear();
    rig.Step(0.5f);
    EXPECT_EQ(rig.log, (Lines{"event step", "event fire", "entry complete", "complete cycle", "event step"}));
}

TEST(AnimationStateNotices, StartInterruptAndEndPairUp) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.1f);
    rig.state.SetAnimation(0, "rest", false);
    rig.Step(0.1f);
    rig.Step(0.1f);
    // aim was posed before it was replaced, so it is interrupted first and ends after rest has
    // started. The next test shows the other order.
    EXPECT_EQ(rig.log, (Lines{"start aim", "interrupt aim", "start rest", "end aim"}));
}

// No step runs between the two calls, so aim was never posed and there is nothing to fade from: it
// ends before rest starts, and rest has no mixingFrom.
TEST(AnimationStateNotices, AnEntrySetTwiceBeforeItIsSeenEndsAtOnce) {
    Rig rig;
    auto first = rig.state.SetAnimation(0, "aim", false);
    auto second = rig.state.SetAnimation(0, "rest", false);
    EXPECT_TRUE(first->ended());
    EXPECT_EQ(second->mixingFrom(), nullptr);
    EXPECT_EQ(rig.log, (Lines{"start aim", "interrupt aim", "end aim", "start rest"}));
}

TEST(AnimationStateNotices, AReplacedEntryFiresNothingWhileItFadesOut) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.1f);
    rig.state.SetAnimation(0, "rest", false)->SetMixDuration(0.5f);
    rig.Step(0.4f);  // aim runs on under the fade past its "fire" at 0.25
    EXPECT_EQ(rig.Count("event fire"), 0);
    // 0.4 s into a 0.5 s fade rest weighs 0.8 and aim 0.2. aim has run to 0.5 s, where the arm is
    // at 45 degrees, and rest holds 0, so the arm stands at 9.
    EXPECT_NEAR(rig.arm().localRotation(), 0.2f * 45.0f, 1e-3f);  // weight 0.2 of aim at 0.5 s
}

TEST(AnimationStateNotices, ResubscribingKeepsOneSubscription) {
    Rig rig;
    int calls = 0;
    auto handler = [&](TrackEntry&, const Event& e) { calls += e.name == "fire"; };
    AnimationListenerId id = rig.state.AddEventListener(handler);
    EXPECT_TRUE(rig.state.RemoveListener(id));
    // An id works for one removal; a second try reports false and changes nothing.
    EXPECT_FALSE(rig.state.RemoveListener(id));
    id = rig.state.AddEventListener(handler);
    rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.3f);
    EXPECT_EQ(calls, 1);
}

// --- handlers that change the state while notices are delivered

TEST(AnimationStateReentry, SettingFromACompletionDropsTheRestOfTheStep) {
    Rig rig;
    rig.state.AddCompleteListener([&](TrackEntry& e) {
        if (e.animationName() == "cycle") rig.state.SetAnimation(e.trackIndex(), "rest", true);
    });
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(1.5f);
    // The rig's own listener was added first, so "complete cycle" is logged before this handler
    // replaces the entry. The step covered three cycles, but the seven notices still waiting are
    // dropped. cycle has no end line yet because no further step has run.
    EXPECT_EQ(rig.log, (Lines{"start cycle", "event step", "event fire", "complete cycle", "interrupt cycle",
                              "start rest"}));
    EXPECT_EQ(rig.state.GetCurrent(0)->animationName(), "rest");
}

TEST(AnimationStateReentry, ClearingFromAnEventEndsTheEntryAndItsLaterNotices) {
    Rig rig;
    rig.state.AddEventListener([&](TrackEntry& e, const Event& ev) {
        if (ev.name == "fire") rig.state.ClearTrack(e.trackIndex());
    });
    auto held = rig.state.SetAnimation(0, "cycle", true);
    rig.Step(1.5f);
    // Clearing a track ends its entry without an interrupt notice, and the rest of the 1.5 s goes
    // unreported.
    EXPECT_EQ(rig.log, (Lines{"start cycle", "event step", "event fire", "end cycle"}));
    EXPECT_EQ(rig.state.GetCurrent(0), nullptr);
    EXPECT_TRUE(held->ended());
    rig.Step(1.0f);
    // Still the four lines from above: an empty track has nothing to tell.
    EXPECT_EQ(rig.log.size(), 4u);
}

TEST(AnimationStateReentry, AddingFromACompletionQueuesBehindTheLoop) {
    Rig rig;
    bool added = false;
    rig.state.AddCompleteListener([&](TrackEntry& e) {
        // The loop completes again at 1.0 s; without this guard that completion would queue a
        // second aim.
        if (added) return;
        added = true;
        rig.state.AddAnimation(e.trackIndex(), "aim", false, 0);
    });
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(0.5f);
    ASSERT_TRUE(rig.state.GetCurrent(0)->next());
    // The handler runs with the track at 0.5 s, already the start of the second cycle, so a
    // requested delay of 0 becomes the end of that cycle, 0.5 + 0.5.
    EXPECT_FLOAT_EQ(rig.state.GetCurrent(0)->next()->delay(), 1.0f);  // the end of the running cycle
    rig.Step(0.5f);
    EXPECT_EQ(rig.state.GetCurrent(0)->animationName(), "aim");
}

TEST(AnimationStateReentry, ClearingEverythingAndPlayingElsewhereKeepsHandlesValid) {
    Rig rig;
    auto held = rig.state.SetAnimation(0, "cycle", true);
    // The handler clears the very entry it belongs to, so the entry and its callback must outlive
    // the call.
    held->onComplete = [&](TrackEntry&) {
        rig.state.ClearTracks();
        rig.state.SetAnimation(1, "aim", false);
        held->onComplete = nullptr;  // a handler may replace itself
    };
    rig.Step(1.5f);
    EXPECT_TRUE(held->ended());
    EXPECT_EQ(held->animationName(), "cycle");
    // Three cycles passed in the step, but the entry ended during the first completion and its
    // later ones were dropped.
    EXPECT_EQ(rig.Count("complete cycle"), 1);
    ASSERT_TRUE(rig.state.GetCurrent(1));
    EXPECT_EQ(rig.state.GetCurrent(1)->animationName(), "aim");
}

TEST(AnimationStateReentry, ListenersMayRemoveThemselvesAndAddOthers) {
    Rig rig;
    int first = 0, second = 0;
    // Declared ahead of the lambda, which captures it by reference and so sees the id assigned
    // once AddEventListener has returned.
    AnimationListenerId id = 0;
    id = rig.state.AddEventListener([&](TrackEntry&, const Event&) {
        ++first;
        rig.state.RemoveListener(id);
        rig.state.AddEventListener([&](TrackEntry&, const Event&) { ++second; });
    });
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(0.3f);  // "step", then "fire"
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // added during the first notice, heard the second
}

TEST(AnimationStateReentry, AHandlerMayAdvanceTheStateItself) {
    Rig rig;
    int fires = 0;
    rig.state.AddEventListener([&](TrackEntry&, const Event& e) {
        // The inner update moves the time from 0.1 to 0.4 s and passes "fire" at 0.25. "step" at 0
        // must not be told again there, or this handler would keep calling itself.
        if (e.name == "step") rig.state.Update(0.3f);
        fires += e.name == "fire";
    });
    rig.state.SetAnimation(0, "cycle", true);
    rig.Step(0.1f);
    EXPECT_EQ(fires, 1);
    EXPECT_NEAR(rig.state.GetCurrent(0)->trackTime(), 0.4f, 1e-6f);
}

}  // namespace
}  // namespace engine
