#include "engine/physics/edge_collider_2d.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    // Two-sided segments rather than a Box2D chain: 2.4 chains are one-sided, and a ray from
    // behind (or a body starting below) would pass through the ground.
    const Vec2 o = offset();
    for (size_t i = 1; i < points_.size(); ++i) {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Edge;
        p.count = 2;
        p.points[0] = toBody.Apply(points_[i - 1] + o);
        p.points[1] = toBody.Apply(points_[i] + o);
        out.push_back(p);
    }
}

}  // namespace engine
