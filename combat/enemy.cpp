/*
 * Runs an enemy from first sight to death and, after a revive, back again. Init resets the state
 * of one life, OnUpdate then advances it while the enemy is on screen, and Contact ends it through
 * SetDie. The aim line's callbacks open the firing gate by lowering _delayFire, while animation
 * completions, arriving in OnComplete, move the weapon from raising to tracking. Aiming and firing
 * run side by side, so a shot does not wait for isTarget. Counts changed at death are remembered
 * in screenShare_ and killed_, so that OnReborn undoes just what this enemy added.
 */
#include "combat/enemy.h"

#include <algorithm>
#include <array>

#include "combat/aim_pose.h"
#include "combat/attack_params.h"
#include "combat/combat_scene.h"
#include "combat/player.h"
#include "combat/skeleton_names.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/track_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tweens.h"
#include "level/map.h"
#include "level/map_manager.h"

namespace slowshot {
namespace {

bool IsTutorialLevel(int level) {
    return level == Enemy::kTutorialLevel || level == Enemy::kTutorialLevelNow;
}

// Raising animations of every skeleton an enemy may wear; each hands over to the aim.
constexpr std::array<std::string_view, 4> kStartAnimations{
    "start", skeleton_names::enemy::kAnimStartIdle, skeleton_names::enemy::kAnimStartIdle2, "start-Idle3"};

}  // namespace

std::string_view ToString(Enemy::EnemyID id) {
    switch (id) {
        case Enemy::EnemyID::Ground:
            return "Dung";
        case Enemy::EnemyID::Flying:
            return "Bay";
        case Enemy::EnemyID::Rope:
            return "DuDay";
        case Enemy::EnemyID::Spider:
            return "Nhen";
    }
    // Reached only by a value outside the enum, such as a bad number cast to EnemyID; the name is
    // then empty.
    return "";
}

std::string_view ToString(Enemy::EFireType type) {
    return type == Enemy::EFireType::Lightning ? "Lightning" : "Normal";
}

// Without a rope object the scale counts as 1, giving 3.24; a rope scaled to 2 gives 6.48. DropIn
// and PullRopeUp both use this as their travel distance.
float Enemy::RopeLength() const {
    const engine::GameObject* rope = tfRope.Get();
    return (rope ? rope->transform().localScale().y : 1.0f) * rope_length_default;
}

Player* Enemy::player() const { return ScenePlayer(*this); }

Map* Enemy::map() const { return SceneMap(*this); }

bool Enemy::HeadShotMode() const { return InHeadShotMode(*this); }

engine::Vec3 Enemy::BoneWorld(const engine::Bone* bone) const { return BoneWorldPosition(*this, bone); }

// Runs the parts that belong to the level rather than to one life: a revive calls Init directly,
// so the enemy is not counted twice and its recorded start stays put. The follower is moved onto
// its bone before the bow's pose is recorded, because RestoreBow relies on that record. The
// content is hidden last, after the skeleton has been set up.
void Enemy::Start() {
    Init();
    if (IGameManager* gm = gameManager()) gm->CountEnemy();
    restorePosition = transform().position();
    if (engine::BoneFollower* follower = bowBoneFollower.Get()) follower->Follow();
    RecordBowRestorePose();
    if (engine::GameObject* content = tfContent.Get()) content->SetActive(false);
}

// Starts a life and is run again by Reborn and OnReborn. It leaves killed_ alone, since OnReborn
// still needs it afterwards to take the kill back.
void Enemy::Init() {
    Character::Init();
    SetAllEmpty(0.0f);
    if (engine::Skeleton* s = skeleton())
        for (const std::string& slot : hiddenSlots) s->SetAttachment(slot, "");
    if (BaseGun* g = gun.Get()) g->Init();
    isFire = false;
    visible = false;
    isStart = false;
    isTarget = false;
    screenShare_.Drop();
    boneAim_ = FindBone(strBoneAim);
    boneBullet_ = FindBone(strBoneBullet);
    boneHead_ = FindBone(strBoneHead);
    boneArms_ = FindBone(skeleton_names::kBoneArms);
    // A draw above 50 gives Idle, 50 or less gives Idle2. The result is kept because OnUpdate
    // picks the raising animation that matches it.
    idleState = engine::Random::Range(0, 100) > 50 ? EState::Idle : EState::Idle2;
    PlayAnim(static_cast<int>(idleState), kTrackBody, true);
    // RaycastOut counts down this copy, so delayFire keeps the configured number for the next
    // life.
    _delayFire = delayFire;
    SetFlip(flip);
    if (IGameManager* gm = gameManager()) gm->UpdateList(this);
    coolDown = kCoolDown;
    SetZonesActive(true);
    // Registered once, although Init runs again on a revive; a second listener would turn the arms
    // twice per pose. The callback holds a handle, so it does nothing once the enemy is gone.
    if (posedListener_ == 0 && skeletonAnimation) {
        engine::Handle<Enemy> self(this);
        posedListener_ = skeletonAnimation->AddPosedListener([self](engine::SkeletonComponent&) {
            if (Enemy* e = self.Get()) e->TurnArmsToAim();
        });
    }
}

void Enemy::OnDestroy() {
    if (posedListener_ != 0 && skeletonAnimation) skeletonAnimation->RemovePosedListener(posedListener_);
    posedListener_ = 0;
    Character::OnDestroy();
}

void Enemy::SetZonesActive(bool active) { slowshot::SetZonesActive(characterTriggers, active); }

// Order matters here: first sight is handled before aiming, and the firing gate comes last because
// its early returns would otherwise skip the aim.
void Enemy::OnUpdate() {
    if (!isInit_ || isDie_ || !IsVisible()) return;
    if (!visible) {
        visible = true;
        // A body already hanging (shown by a revive) does not drop in a second time.
        if (const engine::GameObject* content = tfContent.Get(); content && !content->activeSelf())
            DropIn(kRopeDropSeconds);
        CountOnScreen();
    }
    UpdateHeadZone();

    Player* target = player();
    // isStart lets the raising animation begin once per life, the first time the player is seen in
    // slow motion. Until OnComplete sets isTarget, the aim does not track.
    if (!isStart && target && target->isSlow()) {
        isStart = true;
        const EState start = idleState == EState::Idle2 ? EState::StartIdle2 : EState::StartIdle;
        PlayAnim(static_cast<int>(start), kTrackAim, false);
        aimPos = BoneWorld(boneAim_);
    }
    // A player to the left (smaller x) flips the enemy, one to the right unflips it, so the
    // unflipped pose faces right.
    if (!skipAutoFlip && target) SetFlip(target->origin().x < transform().position().x);
    if (isTarget && target) {
        // Moves the aim gradually toward the player's origin and carries its speed between frames
        // in veloSmooth. Only x and y are smoothed; z keeps the value read from the aim bone.
        const engine::Vec2 next = engine::SmoothDamp(aimPos.xy(), target->origin().xy(), veloSmooth,
                                                     smoothTime, engine::Time::deltaTime());
        aimPos = engine::Vec3{next, aimPos.z};
        PlaceAimBone();
    }

    if (isLocked || isFire || _delayFire > 0) return;
    // The countdown runs only while the gate is open, so a lock pauses it without restarting it.
    // The frame that finishes it still returns: with steps of 0.04 s, 0.1 goes to 0.06, 0.02 and
    // -0.02, and the shot leaves on the fourth frame.
    if (coolDown > 0.0f) {
        coolDown -= engine::Time::deltaTime();
        return;
    }
    if (target) Fire(*target);
}

void Enemy::CountOnScreen() {
    if (IGameManager* gm = gameManager()) screenShare_.Take(*gm);
}

// Relies on the head zone being first in characterTriggers, the order CreateEnemy fills in. The
// zone is moved onto the bone so that it follows the animated head.
void Enemy::UpdateHeadZone() {
    if (characterTriggers.empty() || !boneHead_) return;
    if (CharacterTrigger* head = characterTriggers.front().Get()) PlaceOnBone(*head, *this, *boneHead_);
}

// aimPos is a world point, so it is converted through the transform the skeleton is drawn with,
// falling back to the enemy's own when there is no skeleton component.
void Enemy::PlaceAimBone() {
    if (!boneAim_) return;
    const engine::Transform& placement = skeletonAnimation ? skeletonAnimation->transform() : transform();
    boneAim_->SetWorldPosition(placement, aimPos.xy());
}

void Enemy::TurnArmsToAim() {
    // The animations leave the aim bone alone; turning the arms after each pose brings the
    // muzzle onto the line from the shoulder to the aim point.
    if (!isTarget || isDie_ || !boneArms_ || !boneBullet_ || !boneAim_) return;
    // Writes aimPos onto the bone again for the pose just applied, so the arms turn toward the
    // current aim point.
    PlaceAimBone();
    slowshot::TurnArmsToAim(*boneArms_, *boneBullet_, *boneAim_);
}

engine::Vec3 Enemy::LeadTarget(engine::Vec3 muzzle) const {
    return LeadPoint(muzzle, player(), gun.Get(), map());
}

// isFire is set before the gun is looked up, so an enemy without a gun also spends its one shot,
// with animation and sound but no bullet.
void Enemy::Fire(Player& target) {
    isFire = true;
    PlayAnim(static_cast<int>(EState::Fx), kTrackShot, false);
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    BaseGun* g = gun.Get();
    if (!g) return;
    // Lightning appears at the player's own position, so it needs neither a muzzle nor a lead.
    if (fireType == EFireType::Lightning) {
        g->CreateBullet(target.origin(), engine::Vec3{});
        return;
    }
    const engine::Vec3 muzzle = BoneWorld(boneBullet_);
    const engine::Vec3 aim = LeadTarget(muzzle);
    g->CreateBullet(muzzle, EulerFromDirection(aim.xy() - muzzle.xy()));
}

bool Enemy::IsHeadShot(engine::Vec2 contactPos) const {
    const engine::GameObject* head = tfHead.Get();
    const float h = (head ? head->transform() : transform()).position().y;
    const bool spider = enemyID == EnemyID::Spider;
    if (!HeadShotMode() || !isLocked) return spider ? contactPos.y <= h : contactPos.y >= h;
    return spider ? contactPos.y - h < kLockedHeadMargin : contactPos.y - h > -kLockedHeadMargin;
}

AimMark Enemy::AimMarkOf(const CharacterTrigger& zone) const {
    const bool headZone = !characterTriggers.empty() && characterTriggers.front().Is(&zone);
    return headZone && HeadShotMode() ? AimMark::Head : AimMark::Target;
}

// Yields a direction of length 1 except for spiders, so the strength of the hit does not matter:
// (3, 4) becomes (0.6, 0.8), which Contact doubles to (1.2, 1.6) for a head hit.
engine::Vec2 Enemy::LaunchVector(engine::Vec2 direct, engine::Vec2 local) const {
    if (enemyID == EnemyID::Spider) return kSpiderLaunch;
    if (const engine::Vec2 along = direct.Normalized(); along.SqrLength() > 0.0f) return along;
    // A hit without a direction (a weight dropping, a blast at the spot) throws the body away
    // from where it was hit, or backwards when it was hit at its own origin.
    if (const engine::Vec2 away = (transform().position().xy() - local).Normalized(); away.SqrLength() > 0.0f)
        return away;
    // A flipped enemy faces left, so backwards is toward positive x.
    return {Flip() ? 1.0f : -1.0f, 0.0f};
}

// In head-shot mode a body hit returns before any sound or count changes, leaving the enemy alive.
// SetDie comes before the launch, so a second hit on the falling body is turned away by the isDie_
// check.
void Enemy::Contact(const AttackParams& attack) {
    if (!isInit_ || isDie_ || !IsVisible()) return;
    const bool head = IsHeadShot(attack.local);
    if (HeadShotMode() && !head) return;

    IAudio& audio = services().audio();
    audio.PlaySound(sounds::EnemyHit);
    SetDie();
    const engine::Vec2 launch = LaunchVector(attack.direct, attack.local);
    CharacterRagdoll* ragdoll = characterRagdoll.Get();
    if (head) {
        const engine::GameObject* ref = tfHead.Get();
        const engine::Vec3 at = (ref ? ref->transform() : transform()).position();
        // The effect takes x from the head but y from the hit, putting it on the head's centre
        // line at the height the attack landed.
        if (IEffects* fx = effects()) fx->CreateFxHeadShot({at.x, attack.local.y, at.z});
        if (ragdoll) StartCoroutine(ragdoll->Launch({ragdoll->boneHeadName}, launch * kHeadLaunchFactor));
        audio.PlaySound(sounds::HeadShot);
        services().dailyQuests().AchieveQuest(kScoreHeadshotsQuest, 1);
    } else if (ragdoll) {
        StartCoroutine(ragdoll->Launch({ragdoll->boneBodyName}, launch));
    }
    DropBow();
}

// The early return makes the counts below change once per death, even if more than one caller
// reports it.
void Enemy::SetDie() {
    if (isDie_) return;
    Character::SetDie();
    IGameManager* gm = gameManager();
    if (gm) gm->RemoveAtUpdateList(this);
    SetAllEmpty(0.0f);
    SetZonesActive(false);

    // Only a count this life made is taken back: an enemy never seen, or one counted before a
    // revive reset the count, leaves it alone.
    screenShare_.GiveBack(gm);
    if (gm) gm->SetKilledEnemyCount(gm->killedEnemyCount() + 1);
    // Remembers that this kill was counted; OnReborn clears it when it subtracts the same kill.
    killed_ = true;
    IDailyQuests& quests = services().dailyQuests();
    quests.AchieveQuest(kKillEnemiesQuest, 1);
    if (enemyID == EnemyID::Flying) quests.AchieveQuest(kKillFlyEnemiesQuest, 1);

    CancelTutorial();
    PullRopeUp();
}

void Enemy::CancelTutorial() {
    // A tutorial still waiting to show never shows; one this enemy opened ends.
    if (tutorialRoutine_ != 0) {
        StopCoroutine(tutorialRoutine_);
        tutorialRoutine_ = 0;
    }
    // isShowTut is cleared below, so after a revive the aim line can ask for the tutorial again. A
    // death within the 0.05 s wait never set tutorialShown_, and the HUD gets no end call.
    if (!isShowTut || !IsTutorialLevel(services().user().level())) return;
    IHud* h = hud();
    if (tutorialShown_ && h) h->OnEndTutorial();
    tutorialShown_ = false;
    isShowTut = false;
}

// The body is lifted by the rope's length before it is activated, so it is not seen at its resting
// place first. With a rope scale of 2 it slides from 6.48 to 0. A running slide is stopped first,
// as two tweens would fight over the same y.
void Enemy::DropIn(float seconds) {
    engine::GameObject* content = tfContent.Get();
    if (!content) return;
    contentMove_.Kill();
    engine::Transform& t = content->transform();
    const engine::Vec3 local = t.localPosition();
    t.SetLocalPosition({local.x, RopeLength(), local.z});
    content->SetActive(true);
    IGameManager* gm = gameManager();
    contentMove_ = engine::Tweens::LocalMoveY(t, 0.0f, seconds);
    if (gm) contentMove_.SetEase(gm->RopeDropCurve());
}

// Only the rope moves, up by its own length from the anchor; the body is left to the ragdoll.
// Enemies without a rope return at once.
void Enemy::PullRopeUp() {
    engine::GameObject* rope = tfRope.Get();
    if (!rope) return;
    ropeMove_.Kill();
    IGameManager* gm = gameManager();
    ropeMove_ = engine::Tweens::LocalMoveY(rope->transform(), RopeLength(), kRopePullSeconds)
                    .SetDelay(kRopePullDelay);
    if (gm) ropeMove_.SetEase(gm->RopePullCurve());
}

// The position passed in is not used: a dead enemy returns to the place recorded in Start. isDie_
// stays set during the glide, so hits and updates are ignored until OnReborn calls Init.
void Enemy::Reborn(engine::Vec3 /*rebornPos*/) {
    if (!isDie_) {
        Init();
        return;
    }
    // A second glide would run OnReborn twice.
    if (rebornMove_.IsActive()) return;  // already on its way home from an earlier revive
    engine::Handle<Enemy> self(this);
    if (CharacterRagdoll* ragdoll = characterRagdoll.Get())
        ragdoll->Reborn([self] {
            Enemy* e = self.Get();
            if (IEffects* fx = e ? e->effects() : nullptr) fx->CreateFxEnemyReborn(e->restorePosition);
        });
    rebornMove_ = engine::Tweens::Move(transform(), restorePosition, kRebornMoveSeconds)
                      .SetEase(engine::Ease::OutQuart)
                      .OnComplete([self] {
                          if (Enemy* e = self.Get()) e->OnReborn();
                      });
}

void Enemy::OnReborn() {
    Init();
    RestoreBow();
    // The screen count is left to the enemy seeing the player again (Init cleared `visible`);
    // the kill is taken back once, however many revives ran while it glided home.
    if (killed_) {
        killed_ = false;
        if (IGameManager* gm = gameManager()) gm->SetKilledEnemyCount(gm->killedEnemyCount() - 1);
        IDailyQuests& quests = services().dailyQuests();
        quests.AchieveQuest(kKillEnemiesQuest, -1);
        if (enemyID == EnemyID::Flying) quests.AchieveQuest(kKillFlyEnemiesQuest, -1);
    }
    if (tfContent) {
        // The pull-up ends 1.5 s after death (0.5 delay plus 1.0), but a revive straight after
        // death lands after 1.0. Left running, it would drag the rope away from the body again, so
        // it is stopped before the rope goes back to its anchor.
        ropeMove_.Kill();
        DropIn(kRopeRebornDropSeconds);
        if (engine::GameObject* rope = tfRope.Get()) rope->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void Enemy::OnShowTut() {
    // The wait is over, so isTutorialPending turns false and CancelTutorial has no routine left to
    // stop.
    tutorialRoutine_ = 0;
    if (isDie_) return;
    tutorialShown_ = true;
    if (IHud* h = hud()) h->OnShowTutorial(TutorialHint::Shoot);
}

engine::Routine Enemy::IEShowTut() {
    co_await engine::Seconds{kTutorialDelay};
    OnShowTut();
}

void Enemy::RaycastIn() {
    // Counts the zones under the line; only the first arrival goes on. A line crossing from head
    // to body goes 1, 2, 1, 0, and RaycastOut acts just at the final 0.
    if (++lineOver_ > 1) return;
    const int level = services().user().level();
    if (!IsTutorialLevel(level) || isShowTut) return;
    isShowTut = true;
    if (level == kTutorialLevelNow) {
        OnShowTut();
        return;
    }
    tutorialRoutine_ = StartCoroutine(IEShowTut());
}

void Enemy::RaycastOut() {
    if (lineOver_ == 0) return;  // a leave without an arrival
    if (--lineOver_ > 0) return;
    // A body dropping in crosses the line for a frame, too short for any tap: counted, it opened
    // the gate or not by the frame the aiming phase happened to begin in.
    if (IsVisible() && !isDroppingIn() && _delayFire > 0) --_delayFire;
}

void Enemy::RaycastLock(engine::Vec2 pos) {
    if (!IsVisible()) return;
    // On a first lock isLocked is still false, so the strict head height applies here; the 0.2
    // margin helps only when the arrow lands.
    if (HeadShotMode() && !IsHeadShot(pos)) return;
    Character::RaycastLock(pos);
}

// Chains the aim by animation name: a finished start animation plays Aim, and a finished Aim turns
// tracking on. Other animations, such as the shot, change nothing.
void Enemy::OnComplete(engine::TrackEntry& trackEntry) {
    namespace names = skeleton_names::enemy;
    const std::string& name = trackEntry.animationName();
    if (name == names::kAnimAim) {
        isTarget = true;
        return;
    }
    if (std::find(kStartAnimations.begin(), kStartAnimations.end(), name) != kStartAnimations.end()) {
        PlayAnim(static_cast<int>(EState::Aim), kTrackAim, false, 0.1f);
        // Read again so that tracking starts from where the bone is now, not from where it was
        // when the raising began.
        aimPos = BoneWorld(boneAim_);
    }
}

}  // namespace slowshot
