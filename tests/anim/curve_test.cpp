/*
 * Checks the easing between keys: the Bezier evaluation against a slow reference, the stepped and
 * linear curves, and a bone timeline that picks a segment by time and applies that segment's curve
 * to its two values. Curves map progress from 0 to 1 within a segment to a weight, which may leave
 * that range when a control point overshoots.
 */
#include "engine/anim/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation.h"

namespace engine {
namespace {

// y at x = t, found the slow way: bisection on the curve's parameter in double precision.
double ReferenceBezier(double cx1, double cy1, double cx2, double cy2, double t) {
    // The end points are fixed at 0 and 1, so the first term drops out and the last has no factor.
    auto cubic = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // With cx1 and cx2 within 0 and 1, x never falls as the parameter grows, so halving closes in
    // on one answer.
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (cubic(cx1, cx2, mid) < t ? lo : hi) = mid;
    }
    return cubic(cy1, cy2, 0.5 * (lo + hi));
}

TEST(Curve, BezierMatchesTheCurveItDescribes) {
    struct Case {
        const char* name;
        float cx1, cy1, cx2, cy2;
    };
    const Case cases[] = {
        {"ease in out", 0.42f, 0.0f, 0.58f, 1.0f}, {"ease out", 0.0f, 0.0f, 0.58f, 1.0f},
        {"flat ends", 0.0f, 0.0f, 1.0f, 1.0f},     {"overshoot", 0.3f, 1.6f, 0.7f, 1.4f},
        {"steep start", 0.05f, 0.9f, 0.1f, 1.0f},  {"undershoot", 0.6f, -0.5f, 0.9f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i <= 20; ++i) {
            const float t = i / 20.0f;
            EXPECT_NEAR(EvaluateBezier(c.cx1, c.cy1, c.cx2, c.cy2, t),
                        ReferenceBezier(c.cx1, c.cy1, c.cx2, c.cy2, t), 1e-4)
                << "t = " << t;
        }
    }
}

TEST(Curve, ControlPointsOnTheDiagonalAreLinearAndSymmetricEasesMeetInTheMiddle) {
    for (float t : {0.1f, 0.37f, 0.5f, 0.9f})
        EXPECT_NEAR(EvaluateBezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f, t), t, 1e-5f);
    EXPECT_NEAR(EvaluateBezier(0.42f, 0.0f, 0.58f, 1.0f, 0.5f), 0.5f, 1e-5f);
    // The ease looks the same after a half turn about its middle, so weights at 0.2 and 0.8 add up
    // to 1.
    EXPECT_NEAR(
        EvaluateBezier(0.42f, 0.0f, 0.58f, 1.0f, 0.2f) + EvaluateBezier(0.42f, 0.0f, 0.58f, 1.0f, 0.8f), 1.0f,
        1e-5f);
}

TEST(Curve, SteppedHoldsUntilTheNextKey) {
    EXPECT_EQ(Curve::Stepped().Evaluate(0.0f), 0.0f);
    EXPECT_EQ(Curve::Stepped().Evaluate(0.999f), 0.0f);
    EXPECT_EQ(Curve::Linear().Evaluate(0.25f), 0.25f);
}

TEST(Curve, TimelinesEaseBetweenKeysAndHoldOutside) {
    BoneTimeline tl;
    tl.property = BoneProperty::Rotate;
    tl.times = {1.0f, 3.0f, 4.0f};
    tl.values = {{10, 0}, {50, 0}, {0, 0}};
    tl.curves = {Curve::Bezier(0.42f, 0.0f, 0.58f, 1.0f), Curve::Stepped(), Curve::Linear()};
    EXPECT_FLOAT_EQ(tl.Sample(0.5f).x, 0.0f);  // before the first key: the setup pose
    EXPECT_FLOAT_EQ(tl.Sample(1.0f).x, 10.0f);
    // 1.5 lies a quarter of the way from key 1.0 to key 3.0, and the values span 50 - 10 = 40.
    EXPECT_NEAR(tl.Sample(1.5f).x, 10.0f + 40.0f * EvaluateBezier(0.42f, 0.0f, 0.58f, 1.0f, 0.25f), 1e-4f);
    EXPECT_NEAR(tl.Sample(2.0f).x, 30.0f, 1e-3f);
    // The stepped segment holds 50 right up to the key at 4.0.
    EXPECT_FLOAT_EQ(tl.Sample(3.9f).x, 50.0f);
    EXPECT_FLOAT_EQ(tl.Sample(9.0f).x, 0.0f);
}

}  // namespace
}  // namespace engine
