// ===== The stone boss =====

#include "combat/boss_stone.h"

#include <optional>

#include "combat/base_gun.h"
#include "combat/boss_builder.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "engine/anim/animation.h"
#include "engine/anim/track_entry.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_stone;
using EState = BossStone::EState;

int Id(EState s) { return static_cast<int>(s); }

/// What the gate turns a wind-up or its hold into.
std::optional<EState> AttackOf(EState s) {
    switch (s) {
        case EState::ATK_1_1:
        case EState::ATK_1_2:
            return EState::ATK_1_3;
        case EState::ATK_4_1:
        case EState::ATK_4_2:
            return EState::ATK_4_3;
        case EState::ATK_6_1:
        case EState::ATK_6_2:
            return EState::ATK_6_3;
        default:
            return std::nullopt;
    }
}

/// The interrupted ending of a slam's wind-up or hold.
std::optional<EState> InterruptOf(EState s) {
    switch (s) {
        case EState::ATK_1_1:
        case EState::ATK_1_2:
            return EState::ATK_1_2_1;
        case EState::ATK_4_1:
        case EState::ATK_4_2:
            return EState::ATK_4_2_1;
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
        case EState::ATK_4_1:
            return EState::ATK_4_2;
        case EState::ATK_5_1:
            return EState::ATK_5_2;
        case EState::ATK_6_1:
            return EState::ATK_6_2;
        default:
            return std::nullopt;
    }
}

bool IsThrowWindUp(EState s) { return s == EState::ATK_6_1 || s == EState::ATK_6_2; }

}  // namespace

void BossStone::OnInit() { InitGiant(Id(EState::Idle), kTrackIdle); }

void BossStone::ChangeState(EState next) {
    if (isDie()) return;  // a trigger behind a dead boss stages nothing on the corpse
    state = next;
    StopSlam();
    PlayAnim(Id(next), kTrackAttack, false);
    if (const auto hold = HoldOf(next)) AddAnim(Id(*hold), kTrackAttack, true, 0.0f);
}

bool BossStone::isStriking() const { return SlamPlaying(kTrackAttack); }

bool BossStone::OnFireGateOpen() {
    _targetColl = nullptr;
    const auto attack = AttackOf(state);
    // Outside a wind-up the gate passes with nothing to play (the flag it sets strikes nothing).
    if (!attack) return true;
    const bool throwing = IsThrowWindUp(state);
    state = *attack;
    auto entry = PlayAnim(Id(*attack), kTrackAttack, false);
    StartSlam(throwing ? nullptr : entry);
    if (throwing) Throw();
    return true;
}

void BossStone::Throw() {
    BaseGun* g = gun.Get();
    if (!g) return;
    // At the moment the gate opens, at where the player will be when the boulder gets there.
    const engine::Vec3 from = BoneWorld(boneBullet());
    const engine::Vec3 to = LeadTarget(from);
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    g->CreateBullet(from, EulerFromDirection(to.xy() - from.xy()));
}

void BossStone::OnFightUpdate() {
    if (isFire && isStriking()) StrikeWithHands(true, true);
}

void BossStone::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    if (isDie() || e.name != skeleton_names::giant::kEventSound) return;
    const std::string& sound = state == EState::ATK_4_3   ? hand2SoundName
                               : state == EState::ATK_1_3 ? handSoundName
                                                          : std::string();
    if (!sound.empty()) services().audio().PlaySound(sound);
}

void BossStone::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    PlayHurt(Id(EState::Hit), kTrackHit);
    if (const auto ending = InterruptOf(state)) {
        state = *ending;
        PlayAnim(Id(*ending), kTrackAttack, false);
    } else if (IsThrowWindUp(state)) {
        // Back to the idle with the state kept (the next gate still throws), and the wind-up
        // taken off its track so no half-raised boulder stays over the idle.
        SetEmpty(kTrackAttack, kBackToIdle);
        PlayAnim(Id(EState::Idle), kTrackIdle, true);
    }
}

void BossStone::OnComplete(engine::TrackEntry& trackEntry) {
    if (isDie() || !IsOneOf(trackEntry.animationName(), names::kAttackEnds)) return;
    if (trackEntry.trackIndex() == kTrackAttack) StopSlam();
    SetEmpty(trackEntry.trackIndex(), kBackToIdle);
}

void BossStone::SetDie() {
    if (isDie()) return;
    BossBase::SetDie();
    StopSlam();
    state = EState::Die;
    PlayAnim(Id(EState::Die), kTrackAttack, false);
}

BossKind StoneBossKind() {
    BossKind k;
    k.kind = "stone";
    k.defaultGun = ItemID::WEAPON_BOSS_FLYING_STONE;
    k.defaultShootSound = std::string(sounds::StoneBossThrow);
    k.stateCount = BossStone::kStateCount;
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{
            names::kFile, "", names::kBoneBullet, skeleton_names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("stone");
        BossStone& boss =
            CreateBoss<BossStone>(name, parent, at, body, self ? *self : StoneBossKind(), config, catalogue);
        GiantBoss::SetUpGiant(boss, sounds::StoneBossLaugh, sounds::StoneBossHit);
        boss.handSoundName = std::string(sounds::StoneBossSlam);
        boss.hand2SoundName = std::string(sounds::StoneBossSlam2);
        return boss;
    };
    return k;
}

}  // namespace slowshot
