/*
 * Keeps a Bezier curve and the polyline sampled from it, both in the object's local space, and
 * answers queries in world space. Each query samples or projects on the polyline first and
 * converts the result through the object's transform afterwards, so moving the object needs no
 * resampling.
 */
#include "level/path_curve.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void PathCurve::SetPath(engine::BezierPath path) {
    // The polyline is sampled from bezier_, since path has been moved from, and the event comes
    // last so that listeners querying the curve meet the new shape.
    bezier_ = std::move(path);
    vertex_ = engine::VertexPath(bezier_);
    pathUpdated.Raise();
}

engine::Vec3 PathCurve::ToWorld(engine::Vec3 local) const {
    const engine::Transform& t = transform();
    const engine::Vec2 xy = t.TransformPoint(local.xy());
    // Only x and y go through the full transform; z is merely shifted, so local z 2 on an object
    // at z 3 gives 5.
    return {xy, local.z + t.position().z};
}

engine::Vec3 PathCurve::GetPointAtDistance(float d, engine::EndOfPathInstruction end) const {
    return ToWorld(vertex_.GetPointAtDistance(d, end));
}

engine::Vec3 PathCurve::GetPointAtTime(float t, engine::EndOfPathInstruction end) const {
    return ToWorld(vertex_.GetPointAtTime(t, end));
}

float PathCurve::GetRotationAtDistance(float d, engine::EndOfPathInstruction end) const {
    const engine::Vec2 local = vertex_.GetDirectionAtDistance(d, end);
    return engine::AngleDeg(transform().LocalToWorld().ApplyVector(local));
}

engine::PathProjection PathCurve::GetClosest(engine::Vec3 world) const {
    const engine::Vec2 local = transform().InverseTransformPoint(world.xy());
    engine::PathProjection p = vertex_.GetClosest(engine::Vec3{local, 0.0f});
    // Only the point is converted; the projection's time and distance stay as measured on the
    // local polyline.
    p.point = ToWorld(p.point);
    return p;
}

void PathCurve::Draw(engine::RenderList& list) {
    if (!drawPath || !MapGizmos::visible) return;
    const engine::Affine2 toWorld = transform().LocalToWorld();
    std::vector<engine::Vec2> line;
    line.reserve(vertex_.vertexCount());
    for (const engine::Vec3& p : vertex_.points()) line.push_back(toWorld.Apply(p.xy()));
    if (line.size() >= 2) list.Line(line, 0.06f, drawColor, 40);
    const auto& points = bezier_.points();
    // Anchors sit at every third index with control points between them: seven points give dots at
    // 0, 3 and 6.
    for (size_t i = 0; i < points.size(); i += 3)
        list.Circle(toWorld.Apply(points[i].xy()), 0.12f, drawColor, true, 41);
}

}  // namespace slowshot
