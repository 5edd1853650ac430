#pragma once

#include <string>

#include "common/scene_component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/fx/local_ref.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/fx/text_renderer.h"
#include "fx/fx_done.h"

namespace slowshot {

/// One flying reward icon: it flies from a point to a counter of the interface and lands there.
/// A fresh copy per flight, always destroyed after landing. Its moves run on unscaled time, like
/// the popups that launch it, so slow motion or a paused game never holds a reward in the air.
class Fx_ClampItem : public SceneComponent {
public:
    /// Seconds and factor of the pulse before the flight (`useScaleIcon`).
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kPulseScale = 1.5f;

    Fx_ClampItem() = default;
    SLOWSHOT_CLONEABLE(Fx_ClampItem)

    /// Puts the icon at `from`, shows "x" + `value` when it has a count text, plays `audioStart`,
    /// pulses when `useScaleIcon`, then after `delay` moves to `to` over `duration` seconds
    /// (ease in-back). On arrival runs `done`, clears the text, hides the icon, plays `audioClip`,
    /// and destroys itself: at once without `particleDone`, else once those particles stop.
    void OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay, FxDone done, int value);

    engine::LocalRef<engine::SpriteRenderer> icon;
    engine::LocalRef<engine::ParticleEmitter> particleDone;
    std::string audioStart;  ///< sound name, or empty
    std::string audioClip;   ///< sound name, or empty
    bool useScaleIcon = false;
    engine::LocalRef<engine::TextRenderer> txtValue;

private:
    void MoveTo(engine::Vec3 to, float duration, float delay, FxDone done);
    void OnArrive(FxDone done);
    engine::Routine IEArrive();
};

}  // namespace slowshot
