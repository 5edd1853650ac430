/*
 * Runs the part of a boss fight shared by its subclasses. Start initialises the boss and puts it
 * in the game manager's update list; OnUpdate then runs the fight hook and the firing gate while
 * the boss is alive and on screen. Sweeps of the aim line arrive through RaycastIn and RaycastOut
 * and arm the gate, while RaycastLock closes it and counts a bullet. Contact matches hits to those
 * locks through hitCount and bulletCount, applies the head rule, and leads either to OnHurt or to
 * SetDie, OnKilled and the win.
 */
#include "combat/boss_base.h"

#include <algorithm>
#include <string>

#include "combat/character_ragdoll.h"
#include "combat/combat_scene.h"
#include "combat/player.h"
#include "common/input_manager.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "engine/anim/bone.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "level/camera_manager.h"
#include "level/map.h"
#include "level/map_manager.h"

namespace slowshot {

Player* BossBase::player() const { return ScenePlayer(*this); }

Map* BossBase::map() const { return SceneMap(*this); }

bool BossBase::HeadShotMode() const { return InHeadShotMode(*this); }

engine::Vec3 BossBase::BoneWorld(const engine::Bone* bone) const { return BoneWorldPosition(*this, bone); }

engine::Vec3 BossBase::LeadTarget(engine::Vec3 from) const {
    return LeadPoint(from, player(), gun.Get(), map());
}

void BossBase::EndSlowMotion() {
    if (InputManager* input = scene().input.Get()) input->SetTargetTimeScale(1.0f);
}

void BossBase::Start() {
    Init();
    if (BaseGun* g = gun.Get()) g->Init();
    SetFlip(flip);
    if (IGameManager* gm = gameManager()) gm->UpdateList(this);
    coolDown = kCoolDown;
    if (Health <= 0)
        engine::Log::Warning(gameObject().name() + ": Health " + std::to_string(Health) +
                             " is not above 0; the first hit kills");
    currentHealth = Health;
    restorePosition = transform().position();
    // Follow runs before the bow's pose is recorded, so the recorded pose is the one on the bone.
    if (engine::BoneFollower* follower = bowBoneFollower.Get()) follower->Follow();
    RecordBowRestorePose();
}

void BossBase::Init() {
    Character::Init();
    isFire = false;
    isTarget = false;
    visible = false;
    boneAim_ = FindBone(strBoneAim);
    boneBullet_ = FindBone(strBoneBullet);
    boneHead_ = FindBone(strBoneHead);
    _delayFire = delayFire;
    hitCount = 0;
    bulletCount = 0;
    SetZonesActive(true);
    OnInit();
}

// The `slowshot::` is required: unqualified, the name would find this one-argument member and not
// the free function.
void BossBase::SetZonesActive(bool active) { slowshot::SetZonesActive(characterTriggers, active); }

void BossBase::OnUpdate() {
    if (!isInit_ || isDie_ || !IsVisible()) return;
    if (!visible) NoticeFirstSeen();
    CountOnScreen();
    UpdateHeadZone();
    OnFightUpdate();
    // A false from the hook leaves isFire, coolDown and _delayFire alone, so it is asked again
    // next frame. After a true, isFire holds the gate shut until a new sweep clears it, even when
    // delayFire is 0.
    if (!GateOpen() || !OnFireGateOpen()) return;
    isFire = true;
    coolDown = kCoolDown;
    _delayFire = delayFire;
}

void BossBase::NoticeFirstSeen() {
    visible = true;
    if (IHud* h = hud()) h->ShowBossFight();
    services().audio().PlaySound(sounds::BossFight);
    OnFirstSeen();
}

void BossBase::CountOnScreen() {
    // Once per life, and again after a revive (which sets the screen count back to 0).
    if (IGameManager* gm = gameManager()) screenShare_.Take(*gm, /*retakeAfterRevive=*/true);
}

void BossBase::UpdateHeadZone() {
    if (characterTriggers.empty() || !boneHead_) return;
    if (CharacterTrigger* head = characterTriggers.front().Get()) PlaceOnBone(*head, *this, *boneHead_);
}

bool BossBase::GateOpen() {
    if (isLocked || isFire || _delayFire > 0) return false;
    // The cool-down runs only once the sweeps are done. With 0.04 s frames, 0.1 goes to 0.06, 0.02
    // and -0.02, and the gate opens on the fourth frame.
    if (coolDown > 0.0f) {
        coolDown -= engine::Time::deltaTime();
        return false;
    }
    return true;
}

void BossBase::RaycastIn() {
    // Counts zones under the line: entering A then B gives 1 and 2, leaving both gives 1 and 0, so
    // the hooks run at the first arrival and the last leave.
    if (++lineOver_ > 1) return;
    OnAimLineIn();
}

void BossBase::RaycastOut() {
    // Reborn zeroes the count, so a leave can come late. At -1, the next two zones would count 0
    // and 1 and both would pass as a new sweep.
    if (lineOver_ == 0) return;  // a leave without an arrival
    if (--lineOver_ > 0) return;
    OnAimLineOut();
}

void BossBase::OnAimLineIn() {
    isLocked = false;
    isFire = false;
}

void BossBase::OnAimLineOut() {
    // A lock made during the sweep stops it from counting towards the shot.
    if (IsVisible() && !isLocked && _delayFire > 0) --_delayFire;
}

void BossBase::RaycastLock(engine::Vec2 pos) {
    if (!IsVisible()) return;
    // Contact leaves body hits uncounted in this mode too. Counting the lock alone would keep
    // hitCount below bulletCount and the volley open.
    if (hitRule == HitRule::HeadByHeight && HeadShotMode() && !IsHeadShot(pos)) return;
    isLocked = true;
    ++bulletCount;
}

bool BossBase::IsHeadShot(engine::Vec2 contactPos) const {
    if (hitRule == HitRule::AlwaysHead) return true;
    const engine::GameObject* head = tfHead.Get();
    // Without a head reference the boss's own position is the limit; a hit exactly at that height
    // is a head hit.
    return contactPos.y >= (head ? head->transform() : transform()).position().y;
}

AimMark BossBase::AimMarkOf(const CharacterTrigger& zone) const {
    if (hitRule == HitRule::AlwaysHead || !HeadShotMode()) return AimMark::Target;
    const bool headZone = !characterTriggers.empty() && characterTriggers.front().Is(&zone);
    return headZone ? AimMark::Head : AimMark::Target;
}

int BossBase::DamageOf(const AttackParams& attack, bool& head) const {
    head = IsHeadShot(attack.local);
    // The cast drops the fraction: 25 damage becomes 37.5, then 37.
    if (head) return static_cast<int>(static_cast<float>(attack.damage) * kHeadDamageFactor);
    return HeadShotMode() ? 0 : attack.damage;
}

void BossBase::EndVolley() {
    hitCount = 0;
    bulletCount = 0;
    OnVolleyEnd();
}

void BossBase::CountVolleyHit() {
    ++hitCount;
    // Two locks need two hits to end the volley. A hit without a lock ends it at once, since 1 is
    // not below 0.
    if (hitCount < bulletCount) return;
    // A dead boss only counts: no reaction is queued on the corpse.
    if (isDie_) {
        hitCount = 0;
        bulletCount = 0;
        return;
    }
    EndVolley();
}

void BossBase::ReportHealth() {
    // A Health of 0 or less (bad scene data) would make the bar divide by it.
    if (IHud* h = hud())
        h->OnBossHpProgress(static_cast<float>(std::max(currentHealth, 0)),
                            static_cast<float>(std::max(Health, 1)));
}

void BossBase::Contact(const AttackParams& attack) {
    if (!isInit_) return;
    // A dead boss, or one off screen, only counts the bullets still arriving, so the second
    // bullet of a killing volley never kills it twice.
    if (isDie_ || !IsVisible()) {
        CountVolleyHit();
        return;
    }
    if (attack.source == AttackSource::Enemy) return;  // its own shots, decoys included
    bool head = false;
    const int damage = DamageOf(attack, head);
    // Returns before health, slow motion and the volley count are touched.
    if (!head && HeadShotMode() && hitRule == HitRule::HeadByHeight) return;
    if (head) {
        const engine::GameObject* ref = tfHead.Get();
        const engine::Vec3 at = (ref ? ref->transform() : transform()).position();
        if (IEffects* fx = effects()) fx->CreateFxHeadShot({attack.local.x, attack.local.y, at.z});
        services().audio().PlaySound(sounds::HeadShot);
    }
    currentHealth -= damage;
    ReportHealth();
    isTarget = false;
    EndSlowMotion();
    if (currentHealth <= 0) {
        // SetDie goes first, so the count below takes the dead branch and OnVolleyEnd is not
        // called for a killed boss.
        SetDie();
        CountVolleyHit();  // the killing bullet is one of its volley too
        OnKilled(attack, head);
        if (head) services().dailyQuests().AchieveQuest(kScoreHeadshotsQuest, 1);
        if (IGameManager* gm = gameManager()) gm->ChangeState(GameState::Win);
        return;
    }
    // Runs before the count, which would raise hitCount or reset it and so spoil the
    // first-of-volley test.
    OnHurt(attack, head, hitCount == 0);
    CountVolleyHit();
}

void BossBase::OnKilled(const AttackParams& attack, bool head) {
    if (CharacterRagdoll* ragdoll = characterRagdoll.Get()) {
        const std::string& bone = head ? ragdoll->boneHeadName : ragdoll->boneBodyName;
        // Normalising makes the launch strength independent of the length of `direct`.
        StartCoroutine(ragdoll->Launch({bone}, attack.direct.Normalized() * kLaunchFactor));
    }
    DropBow();
}

void BossBase::SetDie() {
    if (isDie_) return;
    Character::SetDie();
    IGameManager* gm = gameManager();
    if (gm) gm->RemoveAtUpdateList(this);
    SetAllEmpty(0.0f);
    SetZonesActive(false);
    screenShare_.GiveBack(gm);
    services().audio().PlaySound(sounds::BossDie);
    // Kept apart from isDie_ and not reset here, so the quest counts this boss once even if it
    // could die again.
    if (!killed_) {
        killed_ = true;
        services().dailyQuests().AchieveQuest(kKillBossesQuest, 1);
    }
    if (deathZoomSize > 0.0f)
        if (CameraManager* camera = cameraManager()) camera->ZoomTo(deathZoomSize, kDeathZoomSeconds, {});
}

void BossBase::Reborn(engine::Vec3 /*rebornPos*/) {
    if (isDie_) return;
    // The fight goes on with the health left; the gate and the volley start afresh.
    isFire = false;
    isLocked = false;
    hitCount = 0;
    bulletCount = 0;
    // The line may still lie over a zone now; its later leave is then ignored by RaycastOut.
    lineOver_ = 0;
    _delayFire = delayFire;
    coolDown = kCoolDown;
    screenShare_.Drop();  // the revive set the screen count back to 0: counted again when next seen
}

void BossBase::ChangeState(int stateId) {
    engine::Log::Warning(gameObject().name() + ": boss.state:" + std::to_string(stateId) +
                         ": this boss has no such state; nothing changes");
}

}  // namespace slowshot
