/*
 * Forwards to the component's own world bounds and keeps nothing here.
 */
#include "combat/skeleton_bounds.h"

namespace slowshot {

engine::Bounds2D SkeletonBounds(const engine::SkeletonComponent& component) {
    return component.worldBounds();
}

}  // namespace slowshot
