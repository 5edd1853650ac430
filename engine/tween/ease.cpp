/*
 * Turns linear progress into eased progress with one closed formula per shape. EvaluateEase clamps
 * its input, answers the two ends directly and otherwise switches to the formula, with small
 * helpers for the bounce arcs and whole-number powers. The Out formulas are their In partners
 * turned about, 1 - in(1 - t), and the InOut ones join two halves at t = 0.5. Nothing is stored
 * between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;             // about a tenth of overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
// Sets the sine's period: 3 units of 10t, so one swing takes 0.3 of the progress. The in-out form
// below has 4.5 units of 20t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature that meet at 1, since n is d squared. The later ones dip to
// 0.75, 0.9375 and 0.984375 at the offsets subtracted from t, and the last climbs back to 1 at t =
// 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Repeated multiplication, so a negative base keeps its sign for odd exponents, as OutBack needs;
// an exponent of 0 or less gives 1.
float Pow(float base, int exponent) {
    float r = 1.0f;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

// In-out of the power family: the in curve on the first half, its mirror on the second.
float InOutPow(float t, int exponent) {
    // The factor 2^(exponent - 1) makes the first half arrive at 0.5, where the second takes over.
    // For exponent 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? Pow(2.0f, exponent - 1) * Pow(t, exponent)
                    : 1.0f - Pow(-2.0f * t + 2.0f, exponent) * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = Clamp01(t);
    // Exact ends, whatever rounding the formulas below carry.
    if (t == 0.0f) return 0.0f;
    // OutExpo shows the need: its formula stops at 1 - 1/1024 here.
    if (t == 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return Pow(t, 2);
        case Ease::OutQuad:
            return 1.0f - Pow(1.0f - t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return Pow(t, 3);
        case Ease::OutCubic:
            return 1.0f - Pow(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::OutQuart:
            return 1.0f - Pow(1.0f - t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::OutQuint:
            return 1.0f - Pow(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Doubles with every tenth of progress; t = 0.5 gives 2^-5 = 0.03125.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. The clamp above keeps the root's
            // argument from going negative.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            // The 10.75 shifts the phase so that the sine is -1 at t = 1, which brings the growing
            // swing to exactly its end value.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the phase is -1.125 of a 4.5 period, a sine of -1, so both branches meet
            // at 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                                  0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                                  1.0f;
        case Ease::InBack:
            // Negative until t is about 0.63, which is the pull back before the start; t = 0.5
            // gives about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * Pow(t - 1.0f, 3) + kBack * Pow(t - 1.0f, 2);
        case Ease::InOutBack:
            return t < 0.5f
                       ? Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) * 0.5f
                       : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) *
                             0.5f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height. At t = 0.25,
            // OutBounce(0.5) is 0.765625 and the result about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Every enumerator returns above, so only a value cast from outside the enum gets here and is
    // treated as linear.
    return t;
}

}  // namespace engine
