#pragma once

// ===== The stone boss: a stone giant staged like the slam giant, with two hand slams and a
// boulder thrown at where the player will be =====

#include <cstdint>
#include <string>

#include "combat/attack_params.h"
#include "combat/boss_base.h"
#include "combat/boss_hand_strike.h"
#include "combat/boss_kinds.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace slowshot {

/// The giant of the stone boss level. Scene triggers stage its wind-ups ("boss.state:N"); when
/// its gate opens in a slam's wind-up (attacks 1 and 4) it slams, a hand in reach striking the
/// player, and in the throw's (attack 6) it throws a boulder from its hand at the player's
/// predicted position. A damaging hit interrupts a wind-up.
///
/// Tracks: 0 idle, 1 attacks and death, 2 hit reaction.
class BossStone : public BossBase {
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
    /// Seconds over which a finished hit reaction fades from its track.
    static constexpr float kHitFade = 0.1f;
    static constexpr int kStateCount = 21;
    /// Seconds over which a finished attack gives the body back to the idle.
    static constexpr float kBackToIdle = 0.2f;

    // --- scene data
    uint16_t targetMask = 0;
    std::string strBoneHandL;
    std::string strBoneHandR;
    /// Slam 1's and slam 4's impact sounds, the laugh at first sight, a damaging hit.
    std::string handSoundName;
    std::string hand2SoundName;
    std::string bossLaughSoundName;
    std::string hitSoundName;

    // --- state
    EState state = EState::Aim;
    AttackParams attackParams;
    /// What the last slam found.
    engine::Handle<engine::Collider2D> _targetColl;

    /// Plays `stateId` on the attack track, not looping (a wind-up goes on into its hold).
    void ChangeState(int stateId) override;
    void ChangeState(EState next);
    int StateCount() const override { return kStateCount; }
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void SetDie() override;

    /// A slam the gate started is what the attack track plays: only then do the hands strike.
    bool isStriking() const;

protected:
    void OnInit() override;
    void OnFirstSeen() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
    void OnKilled(const AttackParams& attack, bool head) override;

private:
    void Throw();

    SlamWatch slam_;
    engine::Bone* boneHandL_ = nullptr;
    engine::Bone* boneHandR_ = nullptr;
};

/// The stone boss's kind ("stone"): the boulder WEAPON_BOSS_FLYING_STONE, the throw's sound,
/// states 0 to 20.
BossKind StoneBossKind();

}  // namespace slowshot
