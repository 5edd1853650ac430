/*
 * Pins the easing functions down in two ways. A table fixes each listed ease at the start, middle
 * and end and checks that progress is clamped. A second table groups the eases into families and
 * checks, away from the middle, how the in, out and in-out forms of a family relate to each other.
 * EvaluateEase is called directly, so no tween or engine takes part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

TEST(Ease, TableAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        Ease ease;
        float half;  // value at t = 0.5, worked out by hand
    };
    const float root2 = std::sqrt(2.0f);
    // The in forms follow from their formulas at 0.5: InQuad is 0.5^2 = 0.25 and InExpo is 2^(10 *
    // 0.5 - 10) = 2^-5 = 0.03125. Each out form is one minus its in form, so OutQuad is 0.75.
    // InElastic and InBack are negative here, about -0.016 and -0.088, because they dip below the
    // start before rising; a result must not be clamped to [0, 1].
    const Case cases[] = {
        {"Linear", Ease::Linear, 0.5f},
        {"InSine", Ease::InSine, 1.0f - root2 / 2},
        {"OutSine", Ease::OutSine, root2 / 2},
        {"InOutSine", Ease::InOutSine, 0.5f},
        {"InQuad", Ease::InQuad, 0.25f},
        {"OutQuad", Ease::OutQuad, 0.75f},
        {"InOutQuad", Ease::InOutQuad, 0.5f},
        {"InCubic", Ease::InCubic, 0.125f},
        {"OutCubic", Ease::OutCubic, 0.875f},
        {"InOutCubic", Ease::InOutCubic, 0.5f},
        {"InQuart", Ease::InQuart, 0.0625f},
        {"OutQuart", Ease::OutQuart, 0.9375f},
        {"InOutQuart", Ease::InOutQuart, 0.5f},
        {"InQuint", Ease::InQuint, 0.03125f},
        {"OutQuint", Ease::OutQuint, 0.96875f},
        {"InOutQuint", Ease::InOutQuint, 0.5f},
        {"InExpo", Ease::InExpo, 0.03125f},
        {"OutExpo", Ease::OutExpo, 0.96875f},
        {"InOutExpo", Ease::InOutExpo, 0.5f},
        {"InCirc", Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        {"OutCirc", Ease::OutCirc, std::sqrt(0.75f)},
        {"InOutCirc", Ease::InOutCirc, 0.5f},
        {"InElastic", Ease::InElastic, -0.015625f},
        {"OutElastic", Ease::OutElastic, 1.015625f},
        {"InOutElastic", Ease::InOutElastic, 0.5f},
        {"InBack", Ease::InBack, 2.70158f / 8 - 1.70158f / 4},
        {"OutBack", Ease::OutBack, 1.0f - (2.70158f / 8 - 1.70158f / 4)},
        {"InOutBack", Ease::InOutBack, 0.5f},
        {"InBounce", Ease::InBounce, 0.234375f},
        {"OutBounce", Ease::OutBounce, 0.765625f},
        {"InOutBounce", Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends are compared exactly, so that an eased move starts and lands on its true
        // values. The plain InExpo formula gives 2^-10, about 0.001, at zero, so the ends cannot
        // be left to the formula alone.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, never extrapolated.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        // Without the clamp InQuad would give 1.5^2 = 2.25 here and carry a value far past its
        // end.
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OutIsInMirroredAndInOutJoinsThem) {
    struct Family {
        const char* name;
        Ease in, out, inOut;
    };
    const Family families[] = {
        {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        // The middle is left out because the first test covers it. 0.1 with 0.9 and 0.3 with 0.7
        // are mirrored pairs, and 0.45 samples close to the join of the two halves.
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            SCOPED_TRACE(t);
            // For Quad at 0.3 this reads 1 - 0.7^2 = 0.51: the out form is the in form turned
            // about the centre.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 1e-5f);
            // Point symmetry about the middle.
            EXPECT_NEAR(EvaluateEase(f.inOut, t), 1.0f - EvaluateEase(f.inOut, 1.0f - t), 1e-5f);
        }
    }
}

}  // namespace
