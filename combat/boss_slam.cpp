// ===== The slam boss =====

#include "combat/boss_slam.h"

#include <optional>

#include "combat/boss_builder.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "engine/anim/animation.h"
#include "engine/anim/track_entry.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_slam;
using EState = SlamBoss::EState;

int Id(EState s) { return static_cast<int>(s); }

/// The slam a wind-up or its hold turns into.
std::optional<EState> SlamOf(EState s) {
    switch (s) {
        case EState::ATK_1_1:
        case EState::ATK_1_2:
            return EState::ATK_1_3;
        case EState::ATK_2_1:
        case EState::ATK_2_2:
            return EState::ATK_2_3;
        case EState::ATK_3_1:
        case EState::ATK_3_2:
            return EState::ATK_3_3;
        default:
            return std::nullopt;
    }
}

/// The interrupted ending of a wind-up or its hold.
std::optional<EState> InterruptOf(EState s) {
    switch (s) {
        case EState::ATK_1_1:
        case EState::ATK_1_2:
            return EState::ATK_1_2_1;
        case EState::ATK_2_1:
        case EState::ATK_2_2:
            return EState::ATK_2_2_1;
        case EState::ATK_3_1:
        case EState::ATK_3_2:
            return EState::ATK_3_2_1;
        default:
            return std::nullopt;
    }
}

/// The hold a wind-up goes on into.
std::optional<EState> HoldOf(EState s) {
    switch (s) {
        case EState::ATK_1_1:
            return EState::ATK_1_2;
        case EState::ATK_2_1:
            return EState::ATK_2_2;
        case EState::ATK_3_1:
            return EState::ATK_3_2;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SlamBoss::OnInit() {
    SetTimeScale(1.0f);
    InitGiant(Id(EState::Idle), kTrackBody);
}

void SlamBoss::ChangeState(EState next) {
    if (isDie()) return;  // a trigger behind a dead boss stages nothing on the corpse
    state = next;
    PlayState(next);
    // A wind-up holds, trembling, until the gate or a hit ends it.
    if (const auto hold = HoldOf(next)) AddAnim(Id(*hold), kTrackBody, true, 0.0f);
}

void SlamBoss::PlayState(EState next) {
    auto entry = PlayAnim(Id(next), kTrackBody, false);
    const bool slam = next == EState::ATK_1_3 || next == EState::ATK_2_3 || next == EState::ATK_3_3;
    StartSlam(slam ? entry : nullptr);
    SetTimeScale(slam && entry ? kSlamTimeScale : 1.0f);
}

bool SlamBoss::isStriking() const { return SlamPlaying(kTrackBody); }

bool SlamBoss::OnFireGateOpen() {
    _targetColl = nullptr;
    const auto slam = SlamOf(state);
    // Outside a wind-up the gate passes with nothing to play (the flag it sets races nothing).
    if (!slam) return true;
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    state = *slam;
    PlayState(*slam);
    return true;
}

void SlamBoss::OnFightUpdate() {
    const bool striking = isStriking();
    // Whatever ended the slam, the idle never runs at the slam's speed.
    if (!striking && TimeScale() != 1.0f) SetTimeScale(1.0f);
    // The smash is the near (left) hand's, the sweep the far one's, the hammer both.
    if (striking && isFire)
        StrikeWithHands(state == EState::ATK_1_3 || state == EState::ATK_3_3,
                        state == EState::ATK_2_3 || state == EState::ATK_3_3);
}

void SlamBoss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    PlayHurt(Id(EState::Hit), kTrackHit);
    if (const auto ending = InterruptOf(state)) {
        state = *ending;
        PlayState(*ending);
    }
}

void SlamBoss::OnComplete(engine::TrackEntry& trackEntry) {
    if (isDie() || trackEntry.trackIndex() != kTrackBody) return;
    if (!IsOneOf(trackEntry.animationName(), names::kAttackEnds)) return;
    StopSlam();
    SetTimeScale(1.0f);
    PlayAnim(Id(EState::Idle), kTrackBody, true);
}

void SlamBoss::SetDie() {
    if (isDie()) return;
    BossBase::SetDie();
    StopSlam();
    SetTimeScale(1.0f);
    state = EState::Die;
    PlayAnim(Id(EState::Die), kTrackBody, false);
}

BossKind SlamBossKind() {
    BossKind k;
    k.kind = "slam";
    k.defaultShootSound = std::string(sounds::SlamBossSlam);
    k.stateCount = SlamBoss::kStateCount;
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{
            names::kFile, "", "", skeleton_names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("slam");
        SlamBoss& boss =
            CreateBoss<SlamBoss>(name, parent, at, body, self ? *self : SlamBossKind(), config, catalogue);
        GiantBoss::SetUpGiant(boss, sounds::SlamBossLaugh, sounds::SlamBossHit);
        return boss;
    };
    return k;
}

}  // namespace slowshot
