#pragma once

#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/render/render_list.h"

namespace engine {

/// Turns a posed skeleton into render-list primitives, back to front by slot, tinted by the
/// skeleton, the slot and the attachment. Keeps its point buffer, so drawing allocates nothing
/// once warm.
class SkeletonDrawer {
public:
    /// `placement` maps skeleton space into `space`: world units (y up) for World, pixels with y
    /// down for Screen.
    void Draw(const Skeleton& skeleton, const Affine2& placement, RenderList& list, int order,
              DrawSpace space);

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
