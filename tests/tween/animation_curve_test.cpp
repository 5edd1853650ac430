/*
 * Samples keyframed Hermite curves at and between their keys, outside their time range, with
 * infinite tangents and with too few or unusable keys. Each test builds a constant curve from
 * lists of time, value, in-tangent and out-tangent, then compares Evaluate or EvaluateNormalized
 * with numbers worked out by hand. No test needs an engine or shares state with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/animation_curve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HitsItsKeysAndHoldsTheEndsOutside) {
    // Keys given out of order, with an uneven spacing in time.
    const AnimationCurve curve{{2.0f, 4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 5.0f, 5.0f}};
    ASSERT_EQ(curve.keys().size(), 3u);
    // The key at time 0 was given second, so finding it in front shows that the keys are stored by
    // time and not in the order given.
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    struct Case {
        const char* name;
        float time;
        float expected;
    };
    // Time 0.5 lies in the segment from 0 to 2, so u = 0.25 and 3u^2 - 2u^3 = 0.1875 - 0.03125 =
    // 0.15625, which times 4 gives 0.625. The last key has tangents of 5, yet time 10 still gives
    // 1: the ends are held, not extended along their slope.
    const Case cases[] = {
        {"first key", 0.0f, 0.0f},
        {"middle key", 2.0f, 4.0f},
        {"last key", 3.0f, 1.0f},
        {"before", -1.0f, 0.0f},
        {"after", 10.0f, 1.0f},
        // Flat tangents on both sides: a smoothstep, exactly halfway at the middle.
        {"halfway between flat keys", 1.0f, 2.0f},
        // h00 = 0.84375, h11 = 0.15625 at a quarter; m = 0 at both ends.
        {"a quarter of the way", 0.5f, 4.0f * 0.15625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f);
    }
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Slope tangents make the Hermite segment the straight line itself.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // The slope is (6 - 2) / (3 - 1) = 2, so half a unit past the first key gives 2 + 0.5 * 2 = 3.
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-6f);
    // An out-tangent of 4 over a segment of length 1 from 0 to 0: h10(0.5) * 4 = 0.125 * 4.
    const AnimationCurve bump{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}};
    // Exact comparison: an infinite tangent put through the Hermite sum would give infinity or
    // NaN, so the segment has to return its first value untouched.
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve().EvaluateNormalized(0.3f), 0.0f);
    const AnimationCurve single{{2.0f, 7.0f, 1.0f, 1.0f}};
    EXPECT_EQ(single.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(single.EvaluateNormalized(0.5f), 7.0f);
    // NaN compares false with everything, so no range test can place it; a single key still
    // answers with its value.
    EXPECT_EQ(single.Evaluate(std::nanf("")), 7.0f);
}

TEST(AnimationCurve, DropsKeysWithoutAFiniteTimeAndKeepsTheLastOfATime) {
    // The capture has to exist before the curve is built, because the dropped key is reported
    // during construction.
    engine::ScopedLogCapture log;
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f},
                               {std::nanf(""), 5.0f, 0.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f, 0.0f},
                               {1.0f, 2.0f, 0.0f, 0.0f}};
    // Of four keys the NaN one goes and the two at time 1 become one, the later, with value 2.
    // "key 1" below is the NaN key's index in the list as given, counted from zero.
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_TRUE(log.Contains("key 1")) << "the dropped key is named";
}

TEST(AnimationCurve, NormalizedTimeSpansTheKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(2.0f, 0.0f, 6.0f, 1.0f);
    EXPECT_NEAR(curve.EvaluateNormalized(0.0f), 0.0f, 1e-6f);
    // A quarter of the span from 2 to 6 is time 3, where the line has risen by 1/4.
    EXPECT_NEAR(curve.EvaluateNormalized(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(curve.EvaluateNormalized(1.0f), 1.0f, 1e-6f);
}

}  // namespace
