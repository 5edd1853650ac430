/*
 * Emits one render-list primitive for each slot whose attachment is not fully transparent, in draw
 * order. One matrix per slot, the placement times the bone's transform, takes attachment space
 * straight to the target space; the shapes differ in how much of that matrix they can show.
 */
#include "engine/anim/skeleton_drawer.h"

#include <cmath>

namespace engine {

void SkeletonDrawer::Draw(const Skeleton& skeleton, const Affine2& placement, RenderList& list, int order,
                          DrawSpace space) {
    const bool yDown = space == DrawSpace::Screen;
    const Rgba skeletonTint = skeleton.color();
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a) continue;
        const Rgba tint = skeletonTint * slot->color() * Rgba::From(a->color);
        if (tint.a <= 0.0f) continue;
        const Color color = tint.ToColor();
        const Affine2 m = placement * slot->bone().skeletonTransform();
        switch (a->shape) {
            case AttachmentShape::Polygon:
            case AttachmentShape::Rect:
                points_.clear();
                for (Vec2 p : a->points) points_.push_back(m.Apply(p));
                list.Polygon(points_, color, order, space);
                break;
            case AttachmentShape::Circle:
                // A circle stays round under uneven scale: the root of the determinant's size is
                // the mean scale, so axes scaled by 2 and 8 multiply the radius by 4.
                list.Circle(m.Apply(a->offset), a->radius * std::sqrt(std::fabs(m.Determinant())), color,
                            true, order, space);
                break;
            case AttachmentShape::Sprite: {
                // The picture's axes as seen: the rotation is counter-clockwise on screen, and a
                // mirrored frame shows as a negative height.
                Vec2 ux = m.ApplyVector(Rotate({1.0f, 0.0f}, a->rotation));
                Vec2 uy = m.ApplyVector(Rotate({0.0f, 1.0f}, a->rotation));
                const float width = ux.Length() * a->width;
                float height = uy.Length() * a->height;
                if (yDown) {
                    // Screen placements run y down, so both axes are turned back to y up before
                    // the mirror test and the angle are taken from them.
                    ux.y = -ux.y;
                    uy.y = -uy.y;
                }
                if (Vec2::Cross(ux, uy) < 0.0f) height = -height;
                list.Sprite(a->path, m.Apply(a->offset), {width, height}, AngleDeg(ux), color, order, space);
                break;
            }
        }
    }
}

}  // namespace engine
