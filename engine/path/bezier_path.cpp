/*
 * Evaluates cubic Bezier curves and builds chains of them in one flat point array. FromPoints
 * checks a complete array, while AddSegment and Close grow a path in steps that keep its count
 * valid. Segment cuts out four points at a time, the form the two curve functions take.
 */
#include "engine/path/bezier_path.h"

#include <cmath>

namespace engine {

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3 CubicBezierPoint(const std::array<Vec3, 4>& p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

// At t = 0 this is 3 * (p1 - p0), so it vanishes when the first control lies on its anchor.
Vec3 CubicBezierDerivative(const std::array<Vec3, 4>& p, float t) {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

std::optional<BezierPath> BezierPath::FromPoints(std::vector<Vec3> points, bool closed, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<BezierPath> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const size_t n = points.size();
    // The lower bound is needed because 0 also divides evenly by 3.
    if (closed && (n < 3 || n % 3 != 0))
        return fail("a closed path needs 3 points per segment (anchor, control, control), got " +
                    std::to_string(n));
    // Zero is tested first, since n - 1 would wrap around on an unsigned count. Seven points make
    // two segments.
    if (!closed && (n < 1 || (n - 1) % 3 != 0))
        return fail("an open path needs 3 points per segment plus its last anchor, got " + std::to_string(n));
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return fail("point " + std::to_string(i) + " is not a finite number");
    }
    BezierPath path;
    path.points_ = std::move(points);
    path.closed_ = closed;
    return path;
}

BezierPath BezierPath::Line(Vec3 a, Vec3 b) {
    BezierPath path(a);
    path.AddSegment(Vec3::Lerp(a, b, 1.0f / 3.0f), Vec3::Lerp(a, b, 2.0f / 3.0f), b);
    return path;
}

bool BezierPath::AddSegment(Vec3 control1, Vec3 control2, Vec3 anchor) {
    if (closed_) return false;
    points_.push_back(control1);
    points_.push_back(control2);
    points_.push_back(anchor);
    return true;
}

// No anchor is added, as the new segment ends on the first one: a lone anchor becomes 3 points,
// one closed segment.
bool BezierPath::Close(Vec3 control1, Vec3 control2) {
    if (closed_) return false;
    points_.push_back(control1);
    points_.push_back(control2);
    closed_ = true;
    return true;
}

std::array<Vec3, 4> BezierPath::Segment(size_t i) const {
    const size_t n = points_.size();
    const size_t b = i * 3;
    // The modulo closes the loop: with 6 points, segment 1 ends at index 6 % 6 = 0. On an open
    // path the index stays below n.
    return {points_[b], points_[b + 1], points_[b + 2], points_[(b + 3) % n]};
}

}  // namespace engine
