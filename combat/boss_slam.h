#pragma once

// ===== The slam boss: a bark-skinned giant whose staged wind-ups turn into hand slams =====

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

/// The giant of the slam boss level. Scene triggers put it into one of three wind-ups
/// ("boss.state:N"); when its gate opens during a wind-up it slams, the slam played five times
/// faster, and a hand that comes within reach of the player strikes. A damaging hit during a
/// wind-up interrupts it.
///
/// Tracks: 0 body and attacks, 1 hit reaction.
class SlamBoss : public BossBase {
public:
    enum class EState : int32_t {
        ATK_1_1 = 0,
        ATK_1_2_1 = 1,
        ATK_1_2 = 2,
        ATK_1_3 = 3,
        ATK_2_1 = 4,
        ATK_2_2_1 = 5,
        ATK_2_2 = 6,
        ATK_2_3 = 7,
        ATK_3_1 = 8,
        ATK_3_2_1 = 9,
        ATK_3_2 = 10,
        ATK_3_3 = 11,
        Die = 12,
        Hit = 13,
        Idle = 14,
    };

    static constexpr int kTrackBody = 0;
    static constexpr int kTrackHit = 1;
    static constexpr float kSlamTimeScale = 5.0f;
    /// Seconds over which a finished hit reaction fades from its track.
    static constexpr float kHitFade = 0.1f;
    static constexpr int kStateCount = 15;

    // --- scene data
    uint16_t targetMask = 0;
    std::string strBoneHandL;
    std::string strBoneHandR;
    std::string bossLaughSoundName;
    std::string hitSoundName;

    // --- state
    EState state = EState::ATK_1_1;
    AttackParams attackParams;
    /// What the last slam found.
    engine::Handle<engine::Collider2D> _targetColl;

    /// Plays `stateId` on the body track, not looping (a wind-up holds on after it ends).
    void ChangeState(int stateId) override;
    void ChangeState(EState next);
    int StateCount() const override { return kStateCount; }
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void SetDie() override;

    /// A slam started by the gate is what the body track plays. Only then does the skeleton run
    /// fast, and only then (with isFire still set) do the hands strike: a flag left set in any
    /// other state races nothing.
    bool isStriking() const;
    engine::Bone* boneHandL() const { return boneHandL_; }
    engine::Bone* boneHandR() const { return boneHandR_; }

protected:
    void OnInit() override;
    void OnFirstSeen() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
    void OnKilled(const AttackParams& attack, bool head) override;

private:
    void PlayState(EState next);
    void StrikeWithHands();

    SlamWatch slam_;
    engine::Bone* boneHandL_ = nullptr;
    engine::Bone* boneHandR_ = nullptr;
};

/// The slam boss's kind ("slam"): no weapon, the slam's sound, states 0 to 14.
BossKind SlamBossKind();

}  // namespace slowshot
