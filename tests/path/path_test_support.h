#pragma once

#include "engine/path/bezier_path.h"

namespace path_test {

// Control-point distance that makes a cubic Bezier follow a quarter circle most closely.
constexpr float kQuarterCircle = 0.5522847498f;

/// A quarter circle of radius r about the origin, counter-clockwise from (r, 0) to (0, r).
inline engine::BezierPath MakeQuarterCircle(float r) {
    engine::BezierPath path({r, 0.0f, 0.0f});
    path.AddSegment({r, r * kQuarterCircle, 0.0f}, {r * kQuarterCircle, r, 0.0f}, {0.0f, r, 0.0f});
    return path;
}

/// A whole circle of radius r about the origin from four quarters, closed, starting at (r, 0).
inline engine::BezierPath MakeCircle(float r) {
    const float k = r * kQuarterCircle;
    engine::BezierPath path({r, 0.0f, 0.0f});
    path.AddSegment({r, k, 0.0f}, {k, r, 0.0f}, {0.0f, r, 0.0f});
    path.AddSegment({-k, r, 0.0f}, {-r, k, 0.0f}, {-r, 0.0f, 0.0f});
    path.AddSegment({-r, -k, 0.0f}, {-k, -r, 0.0f}, {0.0f, -r, 0.0f});
    path.Close({k, -r, 0.0f}, {r, -k, 0.0f});
    return path;
}

}  // namespace path_test
