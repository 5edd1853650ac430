#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Point of the cubic Bezier (p0, p1, p2, p3) at curve parameter t in [0, 1].
Vec3 CubicBezierPoint(const std::array<Vec3, 4>& p, float t);
/// First derivative of the cubic Bezier with respect to t (world units per unit of t).
Vec3 CubicBezierDerivative(const std::array<Vec3, 4>& p, float t);

/// A chain of cubic Bezier segments in world units. Points are stored anchor, control, control,
/// anchor, ...; a closed path holds two more controls after its last anchor and a last segment
/// running back to the first anchor. There is always at least one anchor.
class BezierPath {
public:
    /// One anchor at the origin: no segment, length 0.
    BezierPath() = default;
    explicit BezierPath(Vec3 start) : points_{start} {}

    /// A path from stored points. Open: 3n + 1 points (n >= 0); closed: 3n points (n >= 1).
    /// Empty, with the reason in `error`, when the count does not fit or a coordinate is not finite.
    static std::optional<BezierPath> FromPoints(std::vector<Vec3> points, bool closed,
                                                std::string* error = nullptr);
    /// One straight segment from a to b, controls at the thirds so the curve runs at even speed.
    static BezierPath Line(Vec3 a, Vec3 b);

    /// Appends a segment from the last anchor to `anchor`. False (nothing changed) on a closed path.
    bool AddSegment(Vec3 control1, Vec3 control2, Vec3 anchor);
    /// Adds the segment from the last anchor back to the first. False when already closed.
    bool Close(Vec3 control1, Vec3 control2);

    bool closed() const { return closed_; }
    size_t segmentCount() const { return closed_ ? points_.size() / 3 : (points_.size() - 1) / 3; }
    const std::vector<Vec3>& points() const { return points_; }
    /// The four points of segment i (anchor, control, control, anchor); i < segmentCount().
    std::array<Vec3, 4> Segment(size_t i) const;

private:
    std::vector<Vec3> points_{Vec3{}};
    bool closed_ = false;
};

}  // namespace engine
