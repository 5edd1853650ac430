#pragma once

#include "engine/core/math.h"

// What the player needs of parts built elsewhere: the pooled effects and the device's haptics.
// Until a part installs itself, PlayerSeams hands out a stand-in that does nothing.

namespace slowshot {

/// What the player asks of `FxManager`; positions are world positions.
class IPlayerFxSeam {
public:
    virtual ~IPlayerFxSeam() = default;
    /// Dust under the feet.
    virtual void CreateFxSmoke(engine::Vec3 pos) = 0;
    /// The "no ammo" text at the muzzle.
    virtual void CreateFxNoAmmo(engine::Vec3 pos) = 0;
    /// The flash where a revived player lands.
    virtual void CreateFxPlayerReborn(engine::Vec3 pos) = 0;
};

/// The device's haptic pulses.
class IHapticsSeam {
public:
    virtual ~IHapticsSeam() = default;
    /// The short, soft pulse of a shot.
    virtual void SoftImpact() = 0;
};

struct PlayerSeams {
    static inline IPlayerFxSeam* fxManager = nullptr;
    static inline IHapticsSeam* haptics = nullptr;

    static IPlayerFxSeam& fx();
    static IHapticsSeam& haptic();

    /// Forgets every installed part (tests).
    static void Reset();
};

}  // namespace slowshot
