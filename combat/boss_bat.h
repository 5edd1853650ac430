#pragma once

// ===== The bat boss: a giant bat that wakes at the aim line and strikes with its claw =====

#include <cstdint>
#include <string>

#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "level/i_cinema.h"

namespace slowshot {

/// The bat boss (`BossDoi`). It fights through its animation, not bullets: each time the player's
/// aim line comes onto it, it wakes, flaps into its aiming pose and tracks the player; when the
/// base's gate opens (swept delayFire times, not locked, cool-down over) it plays its lunge, whose
/// "attack2" event strikes the player at once. A damaging hit empties the attack and aim tracks,
/// so a lunge cut before its event never lands.
///
/// Tracks: 0 start, idle and death; 1 attack; 2 aim; 3 hit reaction.
class BatBoss : public BossBase, public ICinema {
public:
    enum class EState : int32_t {
        Aim = 0,
        Attack1 = 1,
        Attack2 = 2,
        Die = 3,
        Hit = 4,
        Idle = 5,
        Start = 6,
    };
    static constexpr int kStateCount = 7;
    static constexpr int kTrackIdle = 0;
    static constexpr int kTrackAttack = 1;
    static constexpr int kTrackAim = 2;
    static constexpr int kTrackHit = 3;

    // --- scene data
    float smoothTime = 0.3f;
    std::string bossLaughSoundName;
    std::string hitSoundName;

    // --- state
    engine::Vec3 aimPos;
    engine::Vec2 veloSmooth;

    int StateCount() const override { return kStateCount; }
    void ChangeState(int stateId) override;
    void SetDie() override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;

    void OnTargetReached(int /*targetIdx*/) override {}
    void OnFinished() override {}
    void OnTargetHoldFinished(int /*targetIdx*/) override {}

protected:
    void OnInit() override;
    void OnFirstSeen() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnAimLineIn() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
    void OnKilled(const AttackParams& attack, bool head) override;
    void OnVolleyEnd() override;

private:
    /// The claw strikes the player now.
    void Strike();
    void PlaceAimBone();
};

/// The bat boss's kind ("bat"): no weapon; its shot sound is the lunge's; states 0 to 6.
BossKind BatBossKind();

}  // namespace slowshot
