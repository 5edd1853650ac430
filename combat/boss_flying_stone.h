#pragma once

// ===== The flying stone boss: a floating rock giant that flies the level's paths and throws
// stones at where the player will be =====

#include <cstdint>
#include <string>

#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "combat/boss_route.h"
#include "level/i_cinema.h"

namespace slowshot {

/// The flying stone boss (`BossStoneBay` in the design). Every hit counts as a head hit, in both
/// modes. When its gate opens it throws a stone from its throwing hand at the player's predicted
/// position after the stone's flight; while that throw is live (until a new sweep of the aim line
/// re-arms it) it hangs still on its path. Its paths ("boss.move:N") each play one travel state
/// and a list of states at their end; "boss.action:N" plays a state list.
///
/// Tracks: 0 body, 1 and 2 emptied on hits, 2 hit reaction.
class FlyingStoneBoss : public BossBase, public BossTraveller, public ICinema {
public:
    enum class EState : int32_t {
        attack1 = 0,
        attack2 = 1,
        attack3 = 2,
        die = 3,
        hit = 4,
        idle = 5,
        start = 6,
        start_open = 7,
    };
    static constexpr int kStateCount = 8;
    static constexpr int kTrackBody = 0;
    static constexpr int kTrackAttack = 1;
    static constexpr int kTrackHit = 2;

    // --- scene data
    std::string bossFightSoundName;
    std::string Attack_1_Sound;
    std::string Attack_2_Sound;
    std::string hitSoundName;

    /// Called by a contact zone of the scene: only while a throw is live, the player is hit from above.
    void KillPlayer();
    void ChangeState(int stateId) override;
    int StateCount() const override { return kStateCount; }
    void SetDie() override;
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;

    // BossTraveller: it hangs still while a throw is live.
    bool CanTravel() const override { return !isDie() && !isFire; }
    void OnTravelled(engine::Vec3 position, MoveDirection direction, bool directionChanged, bool firstStep,
                     const BossRoute& route) override;
    void OnRouteEnd(const BossRoute& route) override;
    void OnMoverReborn() override;
    void StartAction(int index) override;

    // ICinema
    void OnTargetReached(int targetIdx) override;
    void OnFinished() override {}
    void OnTargetHoldFinished(int /*targetIdx*/) override {}

protected:
    void OnInit() override;
    void OnFirstSeen() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
};

/// The flying stone's kind ("flyingStone"): its weapon WEAPON_BOSS_FLYING_STONE, its own map
/// fields "paths" (each may name its travel state "anim") and "actions".
BossKind FlyingStoneBossKind();

}  // namespace slowshot
