#pragma once

// ===== The gunman boss: a crossbow brute that tracks the player, fires real bolts through the
// gate and decoy volleys in slow motion =====

#include <cstdint>
#include <string_view>

#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "engine/core/routine.h"

namespace slowshot {

/// The gunman boss that ends the first boss level. Once the player slows down it raises its
/// crossbow, then tracks the player with a smoothed aim. Real bolts go through the base's gate;
/// in each slow-motion phase one decoy volley of 1 to 4 harmless bolts flies past the player.
/// After each volley of the player's bullets it raises the crossbow again.
///
/// Tracks: 0 idle, 1 shots, 2 start, aim and hit reactions.
class Boss : public BossBase {
public:
    enum class EState : int32_t {
        Aim = 0,
        Fx = 1,
        HitAttack = 2,
        HitAttack1 = 3,
        HitAttack2 = 4,
        HitAttack3 = 5,
        Hit = 6,
        Idle = 7,
        Start = 8,
    };
    /// Where shots start: the muzzle, or the top of the view straight above the player (falling).
    enum class BossBulletType : int32_t { Normal = 0, Falling = 1 };

    static constexpr int kTrackIdle = 0;
    static constexpr int kTrackShot = 1;
    static constexpr int kTrackUpper = 2;
    /// Scaled seconds after the aim line leaves before a volley that hit is closed.
    static constexpr float kVolleyCloseDelay = 0.5f;
    /// Decoy volleys: 1 to kMaxDecoys shots, kDecoyGapMin..kDecoyGapMax scaled seconds apart.
    static constexpr int kMaxDecoys = 4;
    static constexpr float kDecoyGapMin = 0.05f;
    static constexpr float kDecoyGapMax = 0.2f;

    // --- scene data
    float smoothTime = 0.3f;
    /// How far decoys pass beside the player.
    float playerSafeRadius = 1.0f;
    BossBulletType bossBulletType = BossBulletType::Normal;

    // --- state
    bool isStart = false;
    /// A decoy volley was started in this slow-motion phase.
    bool isFireFalse = false;
    engine::Vec3 aimPos;
    engine::Vec2 veloSmooth;

    /// Closes the volley when a bullet of it hit (timer after the aim line leaves).
    void OnStart();
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void OnDestroy() override;
    int StateCount() const override { return 9; }
    /// Where a shot starts this frame (muzzle, or above the player for falling shots).
    engine::Vec3 ShotStart() const;
    /// Whether a decoy volley is under way.
    bool isDecoyVolleyRunning() const { return decoyRoutine_ != 0; }

protected:
    void OnInit() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnAimLineOut() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;
    void OnVolleyEnd() override;

private:
    engine::Routine IFireFalse();
    engine::Routine IOnStartLater();
    void PlaceAimBone();
    void TurnArmsToAim();
    void StopDecoys();

    engine::RoutineId decoyRoutine_ = 0;
    engine::Bone* boneArms_ = nullptr;
    uint64_t posedListener_ = 0;
};

/// The gunman's kind ("gunman"): its own map fields "playerSafeRadius" and "bulletType"
/// ("Normal" or "ThangDung"), its weapon WEAPON_BOSS_1_1 and the crossbow's sound.
BossKind GunmanBossKind();

}  // namespace slowshot
