#pragma once

#include <cstdint>
#include <memory>

#include "combat/attack_params.h"
#include "engine/core/object.h"

namespace engine {
class AnimationState;
class Bone;
class Collider2D;
class TrackEntry;
}  // namespace engine

namespace slowshot {

class BossBase;

/// How far around a slamming hand the player is struck, world units.
inline constexpr float kHandStrikeRadius = 1.5f;

/// One slamming hand against the player: a circle of kHandStrikeRadius around `hand` against
/// `targetMask`. When it finds a collider, `attack` goes to the boss's player from the hand's side
/// and `found` keeps what it found. Returns whether it struck.
bool StrikeWithHand(BossBase& boss, const engine::Bone* hand, uint16_t targetMask, AttackParams& attack,
                    engine::Handle<engine::Collider2D>& found);

/// The mask a slamming hand strikes by default: the player's hit zone.
uint16_t DefaultHandTargetMask();

/// Which playing animation is the slam the gate started. A slam is under way only while that
/// entry is what its track plays and has not ended: a flag left set after it, or a state that
/// still names it, strikes nothing.
class SlamWatch {
public:
    /// The gate played `entry` (null when nothing played: no slam).
    void Start(const std::shared_ptr<engine::TrackEntry>& entry) { entry_ = entry; }
    void Stop() { entry_.reset(); }
    bool Playing(const engine::AnimationState* state, int track) const;

private:
    std::weak_ptr<engine::TrackEntry> entry_;
};

}  // namespace slowshot
