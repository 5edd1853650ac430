#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/path/bezier_path.h"
#include "engine/path/end_of_path_instruction.h"

namespace engine {

/// Nearest point of a path to a world point, with its normalized time and arc length.
struct PathProjection {
    Vec3 point;
    float time = 0.0f;
    float distance = 0.0f;
};

/// A Bezier path sampled into a polyline, with cumulative arc lengths and normalized times
/// (arc length / total length). Lengths, distances and nearness are measured in the xy plane;
/// z (drawing order) is interpolated along and otherwise ignored. Immutable once built; every
/// query is a pure function of the path and its arguments.
///
/// A path of length 0 (one anchor, or every point in one place) is valid: its length reads 0,
/// every point query returns its first point, every time and distance query returns 0, its
/// direction is +x (rotation 0) and its normal +y. Nothing divides by the length.
class VertexPath {
public:
    static constexpr float kDefaultMaxAngleError = 0.3f;  ///< degrees
    static constexpr float kDefaultMinVertexSpacing = 0.0f;
    static constexpr float kDefaultAccuracy = 10.0f;  ///< trial samples per world unit

    /// One vertex at the origin (length 0).
    VertexPath();
    /// Samples `path`: a trial point becomes a vertex when the polyline would bend by more than
    /// `maxAngleErrorDeg` there and it lies at least `minVertexSpacing` world units from the last
    /// vertex. Anchors are always vertices, so corners and straight segments are exact. A closed
    /// path ends with a copy of its first point.
    explicit VertexPath(const BezierPath& path, float maxAngleErrorDeg = kDefaultMaxAngleError,
                        float minVertexSpacing = kDefaultMinVertexSpacing, float accuracy = kDefaultAccuracy);

    /// Total arc length in world units.
    float length() const { return length_; }
    bool closed() const { return closed_; }
    size_t vertexCount() const { return points_.size(); }
    const std::vector<Vec3>& points() const { return points_; }
    /// Arc length from the start to each vertex.
    const std::vector<float>& cumulativeLengths() const { return cumulative_; }
    /// Normalized time (0 to 1) of each vertex.
    const std::vector<float>& times() const { return times_; }

    /// World point at normalized time t, after `end` has mapped t onto [0, 1].
    Vec3 GetPointAtTime(float t, EndOfPathInstruction end) const;
    /// World point at arc length d: the point at time d / length.
    Vec3 GetPointAtDistance(float d, EndOfPathInstruction end) const;
    /// Unit direction of travel at time t / arc length d, interpolated between vertices; at a
    /// corner between segments it turns at the corner itself, and reads the leaving direction there.
    Vec2 GetDirectionAtTime(float t, EndOfPathInstruction end) const;
    Vec2 GetDirectionAtDistance(float d, EndOfPathInstruction end) const;
    /// Unit normal: the direction turned 90 degrees counter-clockwise (left of travel).
    Vec2 GetNormalAtTime(float t, EndOfPathInstruction end) const;
    Vec2 GetNormalAtDistance(float d, EndOfPathInstruction end) const;
    /// Orientation in degrees counter-clockwise from +x: the angle of the direction.
    float GetRotationAtTime(float t, EndOfPathInstruction end) const;
    float GetRotationAtDistance(float d, EndOfPathInstruction end) const;

    /// Normalized time of arc length d, after `end` has mapped it onto [0, 1].
    float TimeAtDistance(float d, EndOfPathInstruction end) const;
    /// Whether arc length d lies at or past the end of the path under `end`: only ever with
    /// Stop, when d / length is 1 or more. A zero-length path is always at its end.
    bool ReachesEnd(float d, EndOfPathInstruction end) const;

    /// The nearest point of the path to `world` (in the xy plane), its time and its arc length.
    PathProjection GetClosest(Vec3 world) const;
    Vec3 GetClosestPointOnPath(Vec3 world) const { return GetClosest(world).point; }
    float GetClosestTimeOnPath(Vec3 world) const { return GetClosest(world).time; }
    float GetClosestDistanceAlongPath(Vec3 world) const { return GetClosest(world).distance; }

private:
    struct Span {
        size_t index;    // vertex before the query point
        float fraction;  // 0 at that vertex, 1 at the next
    };
    // A run of consecutive spans with its bounding box, so nearest-point queries skip far runs.
    struct Chunk {
        Vec2 min, max;
        uint32_t first;  // spans first .. last - 1 (vertex first to vertex last)
        uint32_t last;
    };
    Span Locate(float t01) const;
    void BuildChunks();

    std::vector<Vec3> points_;
    std::vector<Vec2> in_;   // unit direction arriving at each vertex
    std::vector<Vec2> out_;  // and leaving it; they differ only at corners
    std::vector<float> cumulative_;
    std::vector<float> times_;
    std::vector<Chunk> chunks_;
    float length_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine
