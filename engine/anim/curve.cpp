#include "engine/anim/curve.h"

#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic with end points 0 and 1: 3(1-s)^2 s p1 + 3(1-s) s^2 p2 + s^3.
float Cubic(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

float CubicSlope(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

}  // namespace

float EvaluateBezier(float cx1, float cy1, float cx2, float cy2, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // x(s) rises monotonically for control x in [0, 1]: Newton steps kept inside a shrinking
    // bracket, so a flat spot (control points on the ends) falls back to bisection.
    float lo = 0.0f, hi = 1.0f, s = t;
    for (int i = 0; i < 32; ++i) {
        const float err = Cubic(cx1, cx2, s) - t;
        if (std::fabs(err) < 1e-7f) break;
        if (err > 0.0f)
            hi = s;
        else
            lo = s;
        const float slope = CubicSlope(cx1, cx2, s);
        float next = slope > 1e-6f ? s - err / slope : lo - 1.0f;
        if (next <= lo || next >= hi) next = 0.5f * (lo + hi);
        s = next;
    }
    return Cubic(cy1, cy2, s);
}

float Curve::Evaluate(float t) const {
    switch (type) {
        case Type::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier:
            return EvaluateBezier(cx1, cy1, cx2, cy2, t);
        case Type::Linear:
        default:
            return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : t);
    }
}

}  // namespace engine
