#pragma once

// ===== The slam boss: a bark-skinned giant whose staged wind-ups turn into hand slams =====

#include <cstdint>

#include "combat/boss_giant.h"
#include "combat/boss_kinds.h"

namespace slowshot {

/// The giant of the slam boss level. Scene triggers put it into one of three wind-ups
/// ("boss.state:N"); when its gate opens during a wind-up it slams, the slam played five times
/// faster, and a hand that comes within reach of the player strikes. A damaging hit during a
/// wind-up interrupts it.
///
/// Tracks: 0 body and attacks, 1 hit reaction.
class SlamBoss : public GiantBoss {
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
    static constexpr int kStateCount = 15;

    // --- state
    EState state = EState::ATK_1_1;

    /// Plays `next` on the body track, not looping (a wind-up goes on into its hold).
    using GiantBoss::ChangeState;
    void ChangeState(EState next);
    int StateCount() const override { return kStateCount; }
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void SetDie() override;

    /// A slam started by the gate is what the body track plays. Only then does the skeleton run
    /// fast, and only then (with isFire still set) do the hands strike: a flag left set in any
    /// other state races nothing.
    bool isStriking() const;

protected:
    void StageState(int stateId) override { ChangeState(static_cast<EState>(stateId)); }
    void OnInit() override;
    void OnFightUpdate() override;
    bool OnFireGateOpen() override;
    void OnHurt(const AttackParams& attack, bool head, bool firstOfVolley) override;

private:
    void PlayState(EState next);
};

/// The slam boss's kind ("slam"): no weapon, the slam's sound, states 0 to 14.
BossKind SlamBossKind();

}  // namespace slowshot
