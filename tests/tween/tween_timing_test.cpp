/*
 * Checks the clock side of tweens: on which frame they finish and what value they hold on the way.
 * The tests cover time scale, delays, zero durations, delayed calls, loops, custom curves and
 * snapping. Fixed frames of 1/64 s are exact in binary, so at normal speed progress is a plain
 * fraction and completion frames can be compared exactly. Most tests use LinearTween, which makes
 * the value follow progress directly unless a later SetEase replaces the ease.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

namespace {

using engine::Tweens;
using tween_test::Holder;
using tween_test::TweenTest;

// At 1/64 s a frame, one second is exactly 64 frames.
TEST_F(TweenTest, ScaledAndUnscaledTimeUnderATimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        int64_t completedAt;  // -1: not within 1000 frames
    };
    // A frame advances scaled time by timeScale / 64 s, so one second at 0.2 takes 64 / 0.2 = 320
    // frames. Unscaled tweens ignore the factor and need 64 at any scale.
    const Case cases[] = {
        {"scaled at 1", 1.0f, false, 64},
        {"scaled at 0.2", 0.2f, false, 320},
        {"scaled at 0 stands still", 0.0f, false, -1},
        {"unscaled at 0", 0.0f, true, 64},
        {"unscaled at 0.2", 0.2f, true, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = nullptr;
        // StepUntil returns the engine's frame count, not the steps it took, so the expected
        // numbers hold only if each case begins with a new engine.
        engine = std::make_unique<engine::Engine>();
        engine::Time::SetTimeScale(c.timeScale);
        Holder& h = MakeHolder();
        bool completed = false;
        LinearTween(h, 10.0f, 1.0f).SetUpdate(c.unscaled).OnComplete([&] { completed = true; });
        EXPECT_EQ(StepUntil([&] { return completed; }), c.completedAt);
        // At scale 0 the tween is still at its start after 1000 frames.
        EXPECT_EQ(h.value, c.completedAt < 0 ? 0.0f : 10.0f);
    }
}

TEST_F(TweenTest, ValueFollowsTheEaseOnTheWay) {
    Holder& h = MakeHolder();
    LinearTween(h, 10.0f, 1.0f);
    Step(16);
    EXPECT_FLOAT_EQ(h.value, 2.5f);
    Step(16);
    EXPECT_FLOAT_EQ(h.value, 5.0f);

    // Started at frame 32, this tween counts from its own beginning and not from the engine's.
    Holder& eased = MakeHolder("eased");
    LinearTween(eased, 8.0f, 1.0f).SetEase(engine::Ease::InQuad);
    Step(32);
    EXPECT_FLOAT_EQ(eased.value, 2.0f);  // 8 * 0.5^2
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Holder& h = MakeHolder();
    Holder* p = &h;
    // Calls To directly, because LinearTween would set an ease and hide the default. OutQuad half
    // way is 1 - 0.5^2 = 0.75, and 0.75 * 4 = 3.
    Tweens::To<float>(
        h, [p] { return p->value; }, [p](float v) { p->value = v; }, 4.0f, 1.0f);
    Step(32);
    EXPECT_FLOAT_EQ(h.value, 3.0f);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Holder& h = MakeHolder();
    bool completed = false;
    LinearTween(h, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { completed = true; });
    Step(10);
    h.value = 4.0f;  // changed during the wait: the tween starts from here
    // 10 + 22 frames make up the 0.5 s delay exactly, and up to here the setter has not
    // overwritten the 4.
    Step(22);
    EXPECT_EQ(h.value, 4.0f);
    Step(32);  // half way through the move itself
    // Half way from 4 to 10 is 7; a start read at creation would give 5. Delay and move together
    // take 32 + 64 = 96 frames.
    EXPECT_FLOAT_EQ(h.value, 7.0f);
    EXPECT_EQ(StepUntil([&] { return completed; }), 96);
}

TEST_F(TweenTest, CompletionIsCalledOnceAtTheEndValue) {
    Holder& h = MakeHolder();
    int calls = 0;
    float valueSeen = -1.0f;
    LinearTween(h, 10.0f, 0.5f).OnComplete([&] {
        ++calls;
        valueSeen = h.value;
    });
    // Half a second is 32 frames, so this stops one frame short of completion.
    Step(31);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    // The end value is written before the callback runs, so a callback may rely on it. The initial
    // -1 cannot come from this move.
    EXPECT_EQ(valueSeen, 10.0f);
    Step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStep) {
    Holder& h = MakeHolder();
    int calls = 0;
    LinearTween(h, 3.0f, 0.0f).OnComplete([&] { ++calls; });
    // Creating a tween writes nothing, even with no duration; the value changes on the next step.
    EXPECT_EQ(h.value, 0.0f);
    Step();
    EXPECT_EQ(h.value, 3.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayedCallOnScaledAndUnscaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        int64_t calledAt;
    };
    // Half a second is 32 frames at normal speed and 32 / 0.2 = 160 at a fifth of it.
    const Case cases[] = {
        {"scaled", 1.0f, false, 32},
        {"scaled at 0.2", 0.2f, false, 160},
        {"scaled at 0 never", 0.0f, false, -1},
        {"unscaled at 0", 0.0f, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        engine::Time::SetTimeScale(c.timeScale);
        Holder& h = MakeHolder();
        int calls = 0;
        Tweens::DelayedCall(
            h, 0.5f, [&] { ++calls; }, c.unscaled);
        EXPECT_EQ(StepUntil([&] { return calls > 0; }), c.calledAt);
        // Keeps stepping after the call to show that it does not repeat, and at scale 0 that it
        // still has not come.
        Step(50);
        EXPECT_EQ(calls, c.calledAt < 0 ? 0 : 1);
    }
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    Holder& restart = MakeHolder("restart");
    Holder& yoyo = MakeHolder("yoyo");
    Holder& forever = MakeHolder("forever");
    int64_t restartDone = -1, yoyoDone = -1;
    int foreverDone = 0;
    LinearTween(restart, 10.0f, 1.0f).SetLoops(3).OnComplete([&] {
        restartDone = engine::Time::frameCount();
    });
    LinearTween(yoyo, 10.0f, 1.0f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] {
        yoyoDone = engine::Time::frameCount();
    });
    LinearTween(forever, 10.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&] { ++foreverDone; });
    Step(80);  // 1.25 s
    // 80 frames are 1.25 cycles. Restart is a quarter into its second pass at 2.5, while yoyo is a
    // quarter of the way back at 10 - 2.5 = 7.5.
    EXPECT_FLOAT_EQ(restart.value, 2.5f);
    EXPECT_FLOAT_EQ(yoyo.value, 7.5f);
    Step(120);
    // Completion comes once, after the last loop: 3 * 64 = 192 frames here and 2 * 64 = 128 for
    // yoyo.
    EXPECT_EQ(restartDone, 192);
    EXPECT_EQ(restart.value, 10.0f);
    EXPECT_EQ(yoyoDone, 128);
    EXPECT_EQ(yoyo.value, 0.0f);  // two yoyo cycles end where they began
    Step(800);
    // After 1000 frames, more than 15 cycles, a loop count of -1 has neither completed nor left
    // the system.
    EXPECT_EQ(foreverDone, 0);
    EXPECT_EQ(Active(), 1u);
}

TEST_F(TweenTest, CustomCurveEaseIsReadAsProgress) {
    Holder& h = MakeHolder();
    bool completed = false;
    // Out and back: the value peaks at the end value half way, and finishes at its start.
    LinearTween(h, 10.0f, 1.0f)
        .SetEase(engine::AnimationCurve{
            {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}})
        .OnComplete([&] { completed = true; });
    Step(32);
    EXPECT_FLOAT_EQ(h.value, 10.0f);
    Step(32);
    EXPECT_TRUE(completed);
    // Completion writes the curve's value at progress 1, which is 0, and not the end value of 10.
    EXPECT_EQ(h.value, 0.0f);
}

TEST_F(TweenTest, SnappingSetsWholeUnits) {
    Holder& h = MakeHolder();
    LinearTween(h, 10.0f, 1.0f).SetSnapping(true);
    for (int i = 0; i < 64; ++i) {
        Step();
        // Only a whole number equals its own rounding. The raw value after the first frame would
        // be 10/64, about 0.16.
        EXPECT_EQ(h.value, std::round(h.value));
    }
    EXPECT_EQ(h.value, 10.0f);
}

}  // namespace
