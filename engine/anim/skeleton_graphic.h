#pragma once

#include "engine/anim/skeleton_component.h"

namespace engine {

/// A skeleton drawn in the interface, in screen pixels: its object's world position is read as a
/// pixel position (y down), its rotation as counter-clockwise on screen, and one skeleton unit
/// spans pixelsPerUnit pixels. Advances on unscaled time by default, so it plays while the game
/// is paused or slowed.
class SkeletonGraphic : public SkeletonComponent {
public:
    SkeletonGraphic() { SetUnscaledTime(true); }
    explicit SkeletonGraphic(SkeletonDef def) : SkeletonComponent(std::move(def)) { SetUnscaledTime(true); }
    SLOWSHOT_CLONEABLE(SkeletonGraphic)

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }

    /// Skeleton space to screen pixels.
    Affine2 ScreenPlacement() const;

    void Draw(RenderList& list) override;

private:
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
