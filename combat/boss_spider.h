#pragma once

// ===== The spider boss: a giant spider walked along the level's paths, whose stinger tail bursts
// out of the ground where the player is about to be =====

#include <cstdint>
#include <string>
#include <string_view>

#include "combat/base_skeleton.h"
#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "combat/boss_route.h"
#include "level/i_cinema.h"

namespace slowshot {

class SpiderBoss;

/// The spider's stinger: a skeleton of its own, hidden under the ground until it strikes. Its
/// notices go to the spider.
class SpiderTail : public BaseSkeleton {
public:
    enum class EState : int32_t { StartAttack = 0, Attack1 = 1, Attack2 = 2 };
    static constexpr int kTrack = 0;
    engine::Handle<SpiderBoss> owner;

    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
};

/// The spider boss (`BossNhen` in the design). Every hit counts as a head hit, in both modes. When
/// its gate opens, the tail moves to the ground under the player's position 0.2 s ahead and
/// strikes; while the strike is out, a player inside the tail's zone is killed (only while the
/// strike is live: a new sweep of the aim line re-arms the boss and makes it harmless). The body
/// walks the map's paths ("boss.move:N") and plays the state lists of "boss.action:N"; the tail
/// can strike a fixed point ("boss.strike:N").
///
/// Tracks: 0 body, 1 attacks, 2 hit reaction. Tail: track 0.
class SpiderBoss : public BossBase, public BossTraveller, public ICinema {
public:
    enum class EState : int32_t {
        Attack_Duoi_1 = 0,
        Attack_Duoi_2 = 1,
        Attack_Duoi_3 = 2,
        Attack_Nhen = 3,
        Attack_1_1 = 4,
        Attack_1_2 = 5,
        Attack_1_3 = 6,
        Attack_4_1 = 7,
        Attack_4_2 = 8,
        Attack_4_3 = 9,
        Die = 10,
        Hit = 11,
        Idle = 12,
        End = 13,
        Run = 14,
        Run2 = 15,
        Xuat_Hien = 16,
    };
    static constexpr int kStateCount = 17;
    static constexpr int kTrackBody = 0;
    static constexpr int kTrackAttack = 1;
    static constexpr int kTrackHit = 2;
    /// Seconds ahead of the player the tail aims.
    static constexpr float kLeadSeconds = 0.2f;
    /// The ground probe under the aimed point, world units.
    static constexpr float kGroundProbe = 10.0f;
    /// The strike zone around the tail's root: half its width, and its height.
    static constexpr float kStrikeHalfWidth = 0.9f;
    static constexpr float kStrikeHeight = 3.5f;

    // --- scene data
    engine::Handle<SpiderTail> tail;
    uint16_t maskGround = 0;
    std::string bossFightSoundName;
    std::string bossAttackSoundName;
    std::string hitSoundName;

    // --- state
    /// The stinger is out of the ground and its zone strikes.
    bool strikeOut = false;

    /// Called by the tail's strike zone: only while a strike is live, the player is hit from above.
    void KillPlayer();
    /// The tail to `target`, bursting out: "attack-1", then "attack-2".
    void AttackAnim(engine::Vec3 target);
    /// Where the tail will strike for a player `ahead` seconds on: the ground under it, or the
    /// predicted point itself when no ground is under it.
    engine::Vec3 StrikePoint() const;
    void ChangeState(int stateId) override;
    int StateCount() const override { return kStateCount; }
    void SetDie() override;
    void Reborn(engine::Vec3 rebornPos) override;
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;

    // The tail's notices.
    void OnTailStrike();
    void OnTailStrikeOver();

    // BossTraveller
    bool CanTravel() const override { return !isDie(); }
    void OnTravelled(engine::Vec3 position, MoveDirection direction, bool directionChanged, bool firstStep,
                     const BossRoute& route) override;
    void OnRouteEnd(const BossRoute& route) override;
    void OnMoverReborn() override;
    void StartAction(int index) override;
    void StartStrike(int index) override;

    // ICinema
    void OnTargetReached(int targetIdx) override;
    void OnFinished() override {}
    void OnTargetHoldFinished(int targetIdx) override;

protected:
    void OnInit() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
    void OnKilled(const AttackParams& attack, bool head) override;

private:
    void HideTail();
    bool PlayerInStrikeZone() const;
};

/// The spider's kind ("spider"): its own map fields "paths", "actions" and "strikes".
BossKind SpiderBossKind();

}  // namespace slowshot
