#include "engine/anim/skeleton_graphic.h"

#include "engine/core/game_object.h"

namespace engine {

Affine2 SkeletonGraphic::ScreenPlacement() const {
    const Transform& t = transform();
    const Vec2 scale = t.lossyScale() * pixelsPerUnit_;
    const Affine2 m = Affine2::TRS({}, t.rotation(), scale);
    const Vec3 at = t.position();
    // Turn y-up skeleton space into y-down pixels about the object's position.
    return Affine2{m.a, -m.b, m.c, -m.d, at.x, at.y};
}

void SkeletonGraphic::Draw(RenderList& list) {
    if (Skeleton* s = skeleton())
        drawer_.Draw(*s, ScreenPlacement(), list, sortingOrder(), DrawSpace::Screen);
}

}  // namespace engine
