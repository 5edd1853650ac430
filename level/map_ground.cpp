/*
 * Draws ground as a filled shape or a thick line at the object's current transform, and hands zone
 * boxes to the shared gizmo drawing.
 */
#include "level/map_ground.h"

#include "engine/core/transform.h"
#include "engine/render/render_list.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void MapGround::Draw(engine::RenderList& list) {
    if (points.size() < 2) return;
    std::vector<engine::Vec2> world;
    world.reserve(points.size());
    for (const engine::Vec2& p : points) world.push_back(transform().TransformPoint(p));
    // Two points cannot enclose an area, so they become a line even when filled.
    if (filled && world.size() >= 3)
        list.Polygon(world, color, MapDrawOrder::kGround);
    else
        list.Line(world, 0.12f, color, MapDrawOrder::kGround);
}

void MapZoneGizmo::Draw(engine::RenderList& list) { DrawBoxGizmo(list, *this, size, color, label); }

}  // namespace slowshot
