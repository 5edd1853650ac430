/*
 * Draws the component's skeleton in world space at its object's transform, or nothing while it has
 * none.
 */
#include "engine/anim/skeleton_animation.h"

#include "engine/core/game_object.h"

namespace engine {

void SkeletonAnimation::Draw(RenderList& list) {
    if (Skeleton* s = skeleton())
        drawer_.Draw(*s, transform().LocalToWorld(), list, sortingOrder(), DrawSpace::World);
}

}  // namespace engine
