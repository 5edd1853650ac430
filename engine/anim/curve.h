#pragma once

#include <cstdint>

namespace engine {

/// How a key eases into the next one. Bezier control points are in the unit square's time axis
/// (cx1, cx2 in [0, 1], which keeps the curve a function of time); cy1 and cy2 may overshoot.
struct Curve {
    enum class Type : uint8_t { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    float cx1 = 0.0f;
    float cy1 = 0.0f;
    float cx2 = 1.0f;
    float cy2 = 1.0f;

    static constexpr Curve Linear() { return {}; }
    static constexpr Curve Stepped() { return {Type::Stepped}; }
    static constexpr Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Type::Bezier, cx1, cy1, cx2, cy2};
    }

    /// The eased fraction at `t` (0..1, the share of the time between two keys that has passed).
    float Evaluate(float t) const;
};

/// The cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), read as
/// y at x = t. Accurate to about 1e-6 in x.
float EvaluateBezier(float cx1, float cy1, float cx2, float cy2, float t);

}  // namespace engine
