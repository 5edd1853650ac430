/*
 * Turns a circle's radius and offset into one circle piece in body space, and queues a rebuild
 * when the radius really changes.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    const float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    const float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    ShapePiece p;
    p.kind = ShapePiece::Kind::Circle;
    p.count = 1;
    p.points[0] = toBody.Apply(offset());
    // With radius 0.5, sx 2 and sy 3 the piece gets 1.5; a negative radius counts as its positive
    // value.
    p.radius = std::fabs(radius_) * std::max(sx, sy);
    out.push_back(p);
}

}  // namespace engine
