#pragma once

#include "engine/anim/skeleton_component.h"
#include "engine/physics/collider_2d.h"

namespace slowshot {

/// The world box around every attachment a world skeleton shows in its current pose (what the
/// camera must see of it). Empty when it shows nothing or has no skeleton yet. Kept per pose and
/// placement by the component.
engine::Bounds2D SkeletonBounds(const engine::SkeletonComponent& skeleton);

}  // namespace slowshot
