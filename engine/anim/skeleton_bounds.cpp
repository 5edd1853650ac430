#include "engine/anim/skeleton_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"

namespace engine {
namespace {

// Bounds2D::Encapsulate over many points, with the box kept in registers: the same comparisons in
// the same order, so the same box.
void EncapsulateAll(Bounds2D& bounds, const Affine2& m, const Vec2* points, size_t count) {
    size_t i = 0;
    if (count == 0) return;
    if (bounds.empty) {
        bounds.min = bounds.max = m.Apply(points[0]);
        bounds.empty = false;
        i = 1;
    }
    float minX = bounds.min.x, minY = bounds.min.y, maxX = bounds.max.x, maxY = bounds.max.y;
    for (; i < count; ++i) {
        const Vec2 p = m.Apply(points[i]);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bounds.min = {minX, minY};
    bounds.max = {maxX, maxY};
}

}  // namespace

Bounds2D ComputeSkeletonBounds(const Skeleton& skeleton, const Affine2& placement) {
    Bounds2D bounds;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a) continue;
        const Affine2 m = placement * slot->bone().skeletonTransform();
        switch (a->shape) {
            case AttachmentShape::Polygon:
            case AttachmentShape::Rect:
                EncapsulateAll(bounds, m, a->points.data(), a->points.size());
                break;
            case AttachmentShape::Circle: {
                const Vec2 c = m.Apply(a->offset);
                const float r = a->radius * std::sqrt(std::fabs(m.Determinant()));
                bounds.Encapsulate(c - Vec2{r, r});
                bounds.Encapsulate(c + Vec2{r, r});
                break;
            }
            case AttachmentShape::Sprite: {
                const Vec2 hx = Rotate({a->width * 0.5f, 0.0f}, a->rotation);
                const Vec2 hy = Rotate({0.0f, a->height * 0.5f}, a->rotation);
                const Vec2 corners[] = {a->offset - hx - hy, a->offset + hx - hy, a->offset + hx + hy,
                                        a->offset - hx + hy};
                EncapsulateAll(bounds, m, corners, 4);
                break;
            }
        }
    }
    return bounds;
}

}  // namespace engine
