// PhysicsWorld: collider outlines for debugging.
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/render/render_list.h"

namespace engine {
namespace {

// Outlines the Box2D fixtures as they stand: walks every body and its fixtures, carries each shape
// from body space to world space and hands it to the RenderList as a line or circle. Colour tells
// sensor, body type and sleep state. Nothing here calls Flush, so queued shape changes show only
// once something else has built them.
constexpr int kDebugOrder = 1 << 20;  // over everything in the world

// The sensor test comes first, so a trigger is yellow whatever its body's type.
Color ColorOf(const b2Fixture& f) {
    if (f.IsSensor()) return {255, 220, 0, 255};
    const b2Body& b = *f.GetBody();
    switch (b.GetType()) {
        case b2_staticBody:
            return {80, 200, 90, 255};
        case b2_kinematicBody:
            return {90, 160, 255, 255};
        case b2_dynamicBody:
            break;
    }
    // Only dynamic bodies reach this line: orange while awake, grey once asleep.
    return b.IsAwake() ? Color{255, 140, 60, 255} : Color{150, 150, 150, 255};
}

}  // namespace

void PhysicsWorld::Draw(RenderList& list) {
    if (debugDraw_) DrawColliders(list);
}

void PhysicsWorld::DrawColliders(RenderList& list) const {
    std::vector<Vec2> points;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const Color color = ColorOf(*f);
            // One buffer serves every fixture; clearing it keeps its capacity.
            points.clear();
            switch (f->GetType()) {
                case b2Shape::e_polygon: {
                    const auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                    for (int i = 0; i < s->m_count; ++i)
                        points.push_back(FromB2(b2Mul(xf, s->m_vertices[i])));
                    // Repeats the first vertex to close the loop: a box of four vertices gives
                    // five points.
                    points.push_back(points.front());
                    list.Line(points, 0.0f, color, kDebugOrder);
                    break;
                }
                case b2Shape::e_circle: {
                    const auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    // The radius needs no transform, since a b2Transform only turns and moves.
                    list.Circle(FromB2(b2Mul(xf, s->m_p)), s->m_radius, color, false, kDebugOrder);
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
                    points.push_back(FromB2(b2Mul(xf, s->m_vertex1)));
                    points.push_back(FromB2(b2Mul(xf, s->m_vertex2)));
                    list.Line(points, 0.0f, color, kDebugOrder);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

}  // namespace engine
