#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "combat/attack_params.h"
#include "combat/boss_base.h"
#include "combat/boss_hand_strike.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class TrackEntry;
}  // namespace engine

namespace slowshot {

/// What the slam giant and the stone giant share: staged by scene triggers, they strike with their
/// hands while a slam the gate started plays, laugh when first seen, and groan when hurt.
class GiantBoss : public BossBase {
public:
    /// The camera's size after a giant's death.
    static constexpr float kGiantDeathZoomSize = 9.0f;
    /// Seconds over which a finished hit reaction fades from its track.
    static constexpr float kHitFade = 0.1f;

    // --- scene data
    /// What a slamming hand strikes.
    uint16_t targetMask = 0;
    std::string strBoneHandL;
    std::string strBoneHandR;
    std::string bossLaughSoundName;
    std::string hitSoundName;

    // --- state
    /// Delivered to the player by a slamming hand (damage 1).
    AttackParams attackParams;
    /// What the last slam found.
    engine::Handle<engine::Collider2D> _targetColl;

    /// A state id of the kind (0 .. StateCount() - 1) goes to StageState; others are warned of.
    void ChangeState(int stateId) final;

    engine::Bone* boneHandL() const { return boneHandL_; }
    engine::Bone* boneHandR() const { return boneHandR_; }

    /// The hand sounds, the laugh, the hit sound, the hand bones and mask of a giant just built.
    static void SetUpGiant(GiantBoss& giant, std::string_view laugh, std::string_view hit);
    /// Whether `animation` is one of `names`.
    static bool IsOneOf(const std::string& animation, std::span<const std::string_view> names);

protected:
    /// A valid state id from a trigger.
    virtual void StageState(int stateId) = 0;
    /// The hands looked up, no slam, the attack's parameters made; the idle `idleId` on `track`.
    void InitGiant(int idleId, int track);
    void OnFirstSeen() override;
    void OnKilled(const AttackParams& attack, bool head) override;
    /// The hit sound and the reaction `hitId` on `track`, fading out when it ends.
    void PlayHurt(int hitId, int track);

    /// The gate played `entry` as a slam (null: no slam); Playing while it is what `track` plays.
    void StartSlam(const std::shared_ptr<engine::TrackEntry>& entry) { slam_.Start(entry); }
    void StopSlam() { slam_.Stop(); }
    bool SlamPlaying(int track) const;
    /// While a slam plays and has struck nothing: the left hand, then the right, each when asked.
    /// A strike clears isFire (a slam strikes once).
    void StrikeWithHands(bool left, bool right);

private:
    SlamWatch slam_;
    engine::Bone* boneHandL_ = nullptr;
    engine::Bone* boneHandR_ = nullptr;
};

}  // namespace slowshot
