#pragma once

#include <functional>
#include <vector>

#include "common/multicast.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/path/bezier_path.h"
#include "engine/path/end_of_path_instruction.h"
#include "engine/path/vertex_path.h"

namespace slowshot {

/// A Bezier curve drawn by the level authors, sampled into a vertex path. The curve is kept in
/// the local space of its object and every query answers in world space, so a map can be placed
/// anywhere. Lengths and distances are in the object's local units: maps keep paths unscaled.
///
/// Queries are pure: nothing here raises a completion (the follower's own step does that).
class PathCurve : public engine::Component {
public:
    PathCurve() = default;
    explicit PathCurve(engine::BezierPath path) { SetPath(std::move(path)); }

    /// Replaces the curve, samples it again and raises pathUpdated.
    void SetPath(engine::BezierPath path);
    const engine::BezierPath& bezierPath() const { return bezier_; }
    /// The sampled polyline, in local space.
    const engine::VertexPath& vertexPath() const { return vertex_; }

    /// Total arc length, world units (see the class note on scale).
    float length() const { return vertex_.length(); }
    engine::Vec3 GetPointAtDistance(float d, engine::EndOfPathInstruction end) const;
    engine::Vec3 GetPointAtTime(float t, engine::EndOfPathInstruction end) const;
    /// Orientation at arc length d, degrees counter-clockwise from +x, in world space.
    float GetRotationAtDistance(float d, engine::EndOfPathInstruction end) const;
    /// The nearest point of the path to `world`, with its normalized time and arc length.
    engine::PathProjection GetClosest(engine::Vec3 world) const;
    /// Whether arc length d is at or past the end under `end` (only ever with Stop).
    bool ReachesEnd(float d, engine::EndOfPathInstruction end) const { return vertex_.ReachesEnd(d, end); }

    /// Raised when the curve's shape changes (authoring, SetPath).
    Multicast<> pathUpdated;

    /// The path as a line, the anchors as dots.
    void Draw(engine::RenderList& list) override;
    /// Whether Draw draws anything; the map builder turns it on for map segments.
    bool drawPath = true;
    engine::Color drawColor{250, 220, 90, 200};

private:
    engine::Vec3 ToWorld(engine::Vec3 local) const;

    engine::BezierPath bezier_;
    engine::VertexPath vertex_;
};

}  // namespace slowshot
