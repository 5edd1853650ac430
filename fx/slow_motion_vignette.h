#pragma once

#include <cstdint>

#include "common/scene_component.h"
#include "engine/core/math.h"

namespace engine {
class RenderList;
}

namespace slowshot {

class TimeScale;

/// A cool shade closing in from the screen's edges while slow motion is on, so the player sees
/// that time is slowed. Its strength is 1 - the slow-motion scale: nothing at scale 1, fading in
/// and out as slow motion eases; a pause or a tutorial freeze holds it where slow motion stood
/// instead of flashing it to full. Drawn in screen space above the world, below the interface.
/// The scene's FxManager carries one.
class SlowMotionVignette : public SceneComponent {
public:
    /// Above every world order, below the interface (1000 and up) and the reward flights (900).
    static constexpr int kOrder = 800;
    /// Nested bands from the edge inwards; where they overlap the shade deepens.
    static constexpr int kBands = 12;
    /// How far the innermost band reaches in, as a fraction of the screen's shorter side.
    static constexpr float kReach = 0.3f;
    /// Alpha of one band and of the whole-screen wash at full strength.
    static constexpr uint8_t kBandAlpha = 14;
    static constexpr uint8_t kWashAlpha = 26;

    engine::Color color{12, 26, 54, 255};

    /// 0 (no slow motion) to 1 (slow motion at a standstill), from the scale slow motion stands at.
    static float Strength(const TimeScale& timeScale);
    /// The scene's strength; 0 without an input manager.
    float strength() const;

    void Draw(engine::RenderList& list) override;
};

}  // namespace slowshot
