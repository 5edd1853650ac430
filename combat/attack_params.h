#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace slowshot {

/// A hit: what a bullet, a trap or a boss attack hands to the hit zone it touches. Each attacker
/// owns one and fills it before every contact.
struct AttackParams {
    /// Damage carried. The player dies from anything above 0; enemies, hostages and archer traps
    /// react to any attack; bosses subtract it from their health.
    int32_t damage = 0;
    /// Direction of the hit (a bullet's flight direction, unit length for bullets).
    engine::Vec2 direct;
    /// World point of the hit, world units.
    engine::Vec2 local;

    /// `direct` at unit length, or zero when the attack has no direction (a trap standing still),
    /// so a ragdoll launched along it never gets a NaN velocity.
    engine::Vec2 NormalizedDirect() const { return direct.Normalized(); }
};

}  // namespace slowshot
