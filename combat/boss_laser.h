#pragma once

// ===== The laser boss: a hooded giant whose raised hands drop beams on the ground below =====

#include <cstdint>

#include "combat/attack_params.h"
#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "combat/laser_beam.h"
#include "level/i_cinema.h"

namespace slowshot {

/// The two-handed laser boss (`Boss3C`). The level stages its attacks: a scene trigger calls
/// ChangeState with an attack's wind-up, and from then on the animations drive it. When the
/// wind-up completes a beam drops from that hand to the ground and the hand becomes a hit zone;
/// the beam hurts the first target it finds below the hand, once per attack. Shooting the boss
/// during the attack (the aim line leaving it locked) cuts the attack short; any damaging hit
/// switches the beam off. It greets the boss cinematic with its start animation.
///
/// Tracks: 0 idle and start, 1 attack states, 2 hit reaction.
class TwoHandedLaserBoss : public BossBase, public ICinema {
public:
    enum class EState : int32_t {
        Aim_1 = 0,
        Aim_2 = 1,
        ATK_1_1 = 2,
        ATK_1_2 = 3,
        ATK_1_3 = 4,
        ATK_2_1 = 5,
        ATK_2_2 = 6,
        ATK_2_3 = 7,
        Die = 8,
        Hit_TP = 9,
        Hit_TT = 10,
        Idle = 11,
        Start = 12,
        Start_2 = 13,
    };
    static constexpr int kStateCount = 14;
    static constexpr int kTrackIdle = 0;
    static constexpr int kTrackAttack = 1;
    static constexpr int kTrackHit = 2;
    /// The whole skeleton plays a wind-up this much faster.
    static constexpr float kWindUpTimeScale = 1.5f;
    /// Length of the rays down from the hand, and the side rays' distance from it.
    static constexpr float kRayLength = 10.0f;
    static constexpr float kSideRay = 0.25f;
    static constexpr float kHandZoneRadius = 0.45f;

    // --- scene data
    /// What the beam hurts and where it ends (category bits).
    uint16_t targetMask = 0;
    uint16_t groundMask = 0;
    std::string strBoneAimL, strBoneAimR, strBoneHandL, strBoneHandR;
    engine::Handle<CharacterTrigger> characterTriggerHL;
    engine::Handle<CharacterTrigger> characterTriggerHR;
    engine::Handle<LaserBoss> laser;

    // --- state
    EState state = EState::Start_2;
    /// The beam is live and has not hurt anything yet (the base's isFire is the unused gate's).
    bool isBeamLive = false;
    /// The beam's source: the firing hand.
    engine::Vec3 laserPos;

    void ChangeState(int stateId) override;
    void ChangeState(EState state);
    int StateCount() const override { return kStateCount; }
    void SetDie() override;
    void Reborn(engine::Vec3 rebornPos) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void OnDestroy() override;

    void OnTargetReached(int targetIdx) override;
    void OnFinished() override {}
    void OnTargetHoldFinished(int /*targetIdx*/) override {}

    /// Whether `s` is the wind-up or the hold of attack 1 (right hand) or 2 (left hand).
    static bool IsRightHandFiring(EState s) { return s == EState::ATK_1_1 || s == EState::ATK_1_2; }
    static bool IsLeftHandFiring(EState s) { return s == EState::ATK_2_1 || s == EState::ATK_2_2; }

protected:
    void OnInit() override;
    void OnFightUpdate() override;
    void OnAimLineIn() override {}
    void OnAimLineOut() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;

private:
    /// The beam from the firing hand down to the ground, and the hand's zone there.
    void CastBeam();
    /// Keeps the beam and the hand zone on the hand that cast them.
    void FollowHand();
    /// The beam's one strike: the first target below the hand (or 0.25 to a side).
    void StrikeBelow();
    /// Beam off, beam dead, both hand zones off.
    void StopBeam();
    engine::Bone* FiringHand() const;
    CharacterTrigger* FiringZone() const;
    engine::Vec3 GroundBelow(engine::Vec3 from) const;

    engine::Bone* boneHandL_ = nullptr;
    engine::Bone* boneHandR_ = nullptr;
    engine::Bone* boneAimL_ = nullptr;
    engine::Bone* boneAimR_ = nullptr;
    uint64_t posedListener_ = 0;
};

/// The laser boss's kind ("laser"): no weapon, no fields of its own; states 0 to 13 for
/// "boss.state".
BossKind LaserBossKind();

}  // namespace slowshot
