/*
 * Turns a box's size and offset into one four-cornered polygon in body space, and queues a rebuild
 * when the size really changes.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    // The absolute value makes size {-2, 4} give h = {1, 2}, the same box as {2, 4}.
    const Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    const Vec2 o = offset();
    ShapePiece p;
    p.kind = ShapePiece::Kind::Polygon;
    p.count = 4;
    p.points[0] = toBody.Apply(o + Vec2{-h.x, -h.y});
    p.points[1] = toBody.Apply(o + Vec2{h.x, -h.y});
    p.points[2] = toBody.Apply(o + Vec2{h.x, h.y});
    p.points[3] = toBody.Apply(o + Vec2{-h.x, h.y});
    out.push_back(p);
}

}  // namespace engine
