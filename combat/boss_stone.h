#pragma once

// ===== The stone boss: a stone giant staged like the slam giant, with two hand slams and a
// boulder thrown at where the player will be =====

#include <cstdint>
#include <string>

#include "combat/boss_giant.h"
#include "combat/boss_kinds.h"

namespace slowshot {

/// The giant of the stone boss level. Scene triggers stage its wind-ups ("boss.state:N"); when
/// its gate opens in a slam's wind-up (attacks 1 and 4) it slams, a hand in reach striking the
/// player, and in the throw's (attack 6) it throws a boulder from its hand at the player's
/// predicted position. A damaging hit interrupts a wind-up.
///
/// Tracks: 0 idle, 1 attacks and death, 2 hit reaction.
class BossStone : public GiantBoss {
public:
    enum class EState : int32_t {
        Aim = 0,
        ATK_1_1 = 1,
        ATK_1_2 = 2,
        ATK_1_2_1 = 3,
        ATK_1_3 = 4,
        ATK_2_1 = 5,
        ATK_2_2 = 6,
        ATK_3 = 7,
        ATK_4_1 = 8,
        ATK_4_2 = 9,
        ATK_4_2_1 = 10,
        ATK_4_3 = 11,
        ATK_5_1 = 12,
        ATK_5_2 = 13,
        ATK_5_3 = 14,
        ATK_6_1 = 15,
        ATK_6_2 = 16,
        ATK_6_3 = 17,
        Die = 18,
        Hit = 19,
        Idle = 20,
    };

    static constexpr int kTrackIdle = 0;
    static constexpr int kTrackAttack = 1;
    static constexpr int kTrackHit = 2;
    static constexpr int kStateCount = 21;
    /// Seconds over which a finished attack gives the body back to the idle.
    static constexpr float kBackToIdle = 0.2f;

    // --- scene data
    /// Slam 1's and slam 4's impact sounds.
    std::string handSoundName;
    std::string hand2SoundName;

    // --- state
    EState state = EState::Aim;

    /// Plays `next` on the attack track, not looping (a wind-up goes on into its hold).
    using GiantBoss::ChangeState;
    void ChangeState(EState next);
    int StateCount() const override { return kStateCount; }
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void SetDie() override;

    /// A slam the gate started is what the attack track plays: only then do the hands strike.
    bool isStriking() const;

protected:
    void StageState(int stateId) override { ChangeState(static_cast<EState>(stateId)); }
    void OnInit() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;

private:
    void Throw();
};

/// The stone boss's kind ("stone"): the boulder WEAPON_BOSS_FLYING_STONE, the throw's sound,
/// states 0 to 20.
BossKind StoneBossKind();

}  // namespace slowshot
