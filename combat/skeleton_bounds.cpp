#include "combat/skeleton_bounds.h"

#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/game_object.h"

namespace slowshot {

engine::Bounds2D SkeletonBounds(const engine::SkeletonComponent& component) {
    engine::Bounds2D bounds;
    const engine::Skeleton* skeleton = component.skeleton();
    if (!skeleton) return bounds;
    const engine::Affine2 placement = component.transform().LocalToWorld();
    for (const engine::Slot* slot : skeleton->drawOrder()) {
        const engine::Attachment* a = slot->attachment();
        if (!a) continue;
        const engine::Affine2 m = placement * slot->bone().skeletonTransform();
        switch (a->shape) {
            case engine::AttachmentShape::Polygon:
            case engine::AttachmentShape::Rect:
                for (engine::Vec2 p : a->points) bounds.Encapsulate(m.Apply(p));
                break;
            case engine::AttachmentShape::Circle: {
                const engine::Vec2 c = m.Apply(a->offset);
                const float r = a->radius * std::sqrt(std::fabs(m.Determinant()));
                bounds.Encapsulate(c - engine::Vec2{r, r});
                bounds.Encapsulate(c + engine::Vec2{r, r});
                break;
            }
            case engine::AttachmentShape::Sprite: {
                const engine::Vec2 hx = engine::Rotate({a->width * 0.5f, 0.0f}, a->rotation);
                const engine::Vec2 hy = engine::Rotate({0.0f, a->height * 0.5f}, a->rotation);
                for (engine::Vec2 corner :
                     {a->offset - hx - hy, a->offset + hx - hy, a->offset + hx + hy, a->offset - hx + hy})
                    bounds.Encapsulate(m.Apply(corner));
                break;
            }
        }
    }
    return bounds;
}

}  // namespace slowshot
