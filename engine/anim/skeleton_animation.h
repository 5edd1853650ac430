#pragma once

#include "engine/anim/skeleton_component.h"

namespace engine {

/// A skeleton drawn in the game world, placed by its object's Transform (skeleton units are world
/// units). Advances on gameplay time unless told otherwise.
class SkeletonAnimation : public SkeletonComponent {
public:
    using SkeletonComponent::SkeletonComponent;
    SLOWSHOT_CLONEABLE(SkeletonAnimation)

    void Draw(RenderList& list) override;
};

}  // namespace engine
