#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace slowshot {

/// Who or what delivers a hit: the loss it causes is told by it.
enum class AttackSource : uint8_t {
    Unknown = 0,
    Player = 1,     ///< the player's arrows
    Enemy = 2,      ///< enemies' and bosses' shots
    Trap = 3,       ///< a spike trap's weight, an archer trap's bolt
    Blast = 4,      ///< an exploding barrel
    Lightning = 5,  ///< a lightning strike
};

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
    /// Set once by the attacker (a bullet's template, a trap, a barrel).
    AttackSource source = AttackSource::Unknown;

    /// `direct` at unit length, or zero when the attack has no direction (a trap standing still),
    /// so a ragdoll launched along it never gets a NaN velocity.
    engine::Vec2 NormalizedDirect() const { return direct.Normalized(); }
};

}  // namespace slowshot
