// ===== The bat boss =====

#include "combat/boss_bat.h"

#include "combat/boss_builder.h"
#include "combat/player.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "engine/anim/animation.h"
#include "engine/anim/bone.h"
#include "engine/anim/track_entry.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_bat;
using EState = BatBoss::EState;

int Id(EState s) { return static_cast<int>(s); }

}  // namespace

// Start plays once and Idle is queued behind it on the same track, so the wake-up is not cut short
// by the loop. The aim begins on the boss itself with no speed, so tracking sweeps outward from
// the body.
void BatBoss::OnInit() {
    SetAllEmpty(0.0f);
    PlayAnim(Id(EState::Start), kTrackIdle, false);
    AddAnim(Id(EState::Idle), kTrackIdle, true, 0.0f);
    aimPos = transform().position();
    veloSmooth = {};
}

void BatBoss::OnFirstSeen() {
    if (!bossLaughSoundName.empty()) services().audio().PlaySound(bossLaughSoundName);
}

void BatBoss::PlaceAimBone() {
    if (engine::Bone* aim = boneAim()) {
        // The skeleton sits on a child object, so the aim position is handed over with that
        // object's transform; the boss's own transform stands in when there is no skeleton.
        const engine::Transform& placement = skeletonAnimation ? skeletonAnimation->transform() : transform();
        aim->SetWorldPosition(placement, aimPos.xy());
    }
}

void BatBoss::OnFightUpdate() {
    const Player* target = player();
    if (!isTarget || !target) return;
    // The aim trails the player instead of snapping to them. veloSmooth carries the speed from one
    // frame to the next, and only x and y move: z stays as it was.
    const engine::Vec2 next = engine::SmoothDamp(aimPos.xy(), target->origin().xy(), veloSmooth, smoothTime,
                                                 engine::Time::deltaTime());
    aimPos = engine::Vec3{next, aimPos.z};
    PlaceAimBone();
}

// The gate only starts the lunge, which replaces the looping Attack1 on the same track. The damage
// waits for the strike event in OnEvent.
bool BatBoss::OnFireGateOpen() {
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    PlayAnim(Id(EState::Attack2), kTrackAttack, false);
    return true;
}

void BatBoss::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    if (e.name == names::kEventStrike && !isDie()) Strike();
}

void BatBoss::Strike() {
    Player* target = player();
    if (!target) return;
    AttackParams attack;
    attack.damage = 1;
    // direct runs the full way from the bullet bone to the player, while local lies one unit short
    // of the player on that line. With the bone at (0, 0) and the player at (3, 4), direct is (3,
    // 4) and local is (2.4, 3.2).
    attack.direct = target->origin().xy() - BoneWorld(boneBullet()).xy();
    attack.local = target->origin().xy() - attack.direct.Normalized();
    attack.source = AttackSource::Enemy;
    target->Contact(attack);
}

void BatBoss::OnAimLineIn() {
    BossBase::OnAimLineIn();
    if (isDie()) return;
    PlayAnim(Id(EState::Attack1), kTrackAttack, true);
    PlayAnim(Id(EState::Aim), kTrackAim, false);
    // The aim returns to the boss before tracking is switched on, and the bone is placed at once,
    // so the new aim does not begin from where the last one ended.
    aimPos = transform().position();
    PlaceAimBone();
    isTarget = true;
}

void BatBoss::OnComplete(engine::TrackEntry& trackEntry) {
    if (isDie()) return;
    if (trackEntry.animationName() == names::kAnimAim) isTarget = true;
}

void BatBoss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    if (!hitSoundName.empty()) services().audio().PlaySound(hitSoundName);
    // The attack is interrupted: a lunge cut before its event never lands.
    SetEmpty(kTrackAttack, 0.0f);
    // The aim track is emptied too, so the reaction on its own track plays over the body track
    // alone.
    SetEmpty(kTrackAim, 0.0f);
    PlayAnim(Id(EState::Hit), kTrackHit, false);
}

void BatBoss::OnKilled(const AttackParams& attack, bool head) {
    if (!hitSoundName.empty()) services().audio().PlaySound(hitSoundName);
    BossBase::OnKilled(attack, head);
}

// Start is queued on the attack track, which leaves the body track's animation running.
void BatBoss::OnVolleyEnd() { AddAnim(Id(EState::Start), kTrackAttack, false, 0.0f); }

void BatBoss::ChangeState(int stateId) {
    if (stateId < 0 || stateId >= kStateCount) {
        BossBase::ChangeState(stateId);
        return;
    }
    // A staged state after the death plays nothing on the corpse; the lunge only comes through
    // the gate.
    if (isDie() || stateId == Id(EState::Attack2) || stateId == Id(EState::Die)) return;
    // Aim, Hit and Attack1 have tracks of their own; Idle and Start share the body track. Id 5
    // (Idle) thus loops on track 0, while id 0 (Aim) plays once on track 2.
    const int track = stateId == Id(EState::Aim)       ? kTrackAim
                      : stateId == Id(EState::Hit)     ? kTrackHit
                      : stateId == Id(EState::Attack1) ? kTrackAttack
                                                       : kTrackIdle;
    PlayAnim(stateId, track, stateId == Id(EState::Idle) || stateId == Id(EState::Attack1));
}

void BatBoss::SetDie() {
    // The guard keeps a second call from running the base's death again and restarting the death
    // animation.
    if (isDie()) return;
    BossBase::SetDie();
    PlayAnim(Id(EState::Die), kTrackIdle, false);
}

BossKind BatBossKind() {
    BossKind k;
    k.kind = "bat";
    k.defaultShootSound = std::string(sounds::BatBossAttack);
    k.stateCount = BatBoss::kStateCount;
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{names::kFile,     names::kBoneAim,           names::kBoneBullet,
                                   names::kBoneHead, skeleton_names::kBoneBody, ""};
        // The registered kind is preferred. Without one a fresh kind is built, which does not
        // recurse, because building a kind only stores this lambda and does not run it.
        const BossKind* self = BossKinds::Find("bat");
        BatBoss& boss =
            CreateBoss<BatBoss>(name, parent, at, body, self ? *self : BatBossKind(), config, catalogue);
        // AssembleBoss sees only a BossBase, so the bat's own fields are filled in here, after it.
        boss.smoothTime = config.smoothTime;
        boss.bossLaughSoundName = std::string(sounds::BatBossLaugh);
        boss.hitSoundName = std::string(sounds::BatBossHit);
        return boss;
    };
    return k;
}

}  // namespace slowshot
