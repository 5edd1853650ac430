#pragma once

#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class Skeleton;

/// The box around every attachment the skeleton shows in its current pose, placed by `placement`
/// (skeleton space to world). Empty when it shows nothing.
Bounds2D ComputeSkeletonBounds(const Skeleton& skeleton, const Affine2& placement);

}  // namespace engine
