// ===== The gunman boss =====

#include "combat/boss_gunman.h"

#include <array>
#include <cmath>

#include "combat/aim_pose.h"
#include "combat/base_bullet.h"
#include "combat/boss_builder.h"
#include "combat/player.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "engine/anim/bone.h"
#include "engine/anim/track_entry.h"
#include "engine/core/random.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "level/camera_manager.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss;
// The order matters: entry 1 is the one that selects the falling bullet when the boss is created.
constexpr std::array<std::string_view, 2> kBulletTypeNames{"Normal", "ThangDung"};

int Id(Boss::EState state) { return static_cast<int>(state); }

}  // namespace

void Boss::OnInit() {
    StopDecoys();
    isStart = false;
    isFireFalse = false;
    boneArms_ = FindBone(skeleton_names::kBoneArms);
    SetAllEmpty(0.0f);
    PlayAnim(Id(EState::Idle), kTrackIdle, true);
    // The id doubles as a flag, so running OnInit again does not add a second listener. The
    // callback holds a handle, not a bare pointer, and does nothing once the boss is gone.
    if (posedListener_ == 0 && skeletonAnimation) {
        engine::Handle<Boss> self(this);
        posedListener_ = skeletonAnimation->AddPosedListener([self](engine::SkeletonComponent&) {
            if (Boss* b = self.Get()) b->TurnArmsToAim();
        });
    }
}

void Boss::OnDestroy() {
    // The listener belongs to the skeleton, so it is taken off before the base tears the boss
    // down.
    if (posedListener_ != 0 && skeletonAnimation) skeletonAnimation->RemovePosedListener(posedListener_);
    posedListener_ = 0;
    BossBase::OnDestroy();
}

void Boss::PlaceAimBone() {
    if (engine::Bone* aim = boneAim()) {
        const engine::Transform& placement = skeletonAnimation ? skeletonAnimation->transform() : transform();
        aim->SetWorldPosition(placement, aimPos.xy());
    }
}

void Boss::TurnArmsToAim() {
    if (!isTarget || isDie() || !boneArms_ || !boneBullet() || !boneAim()) return;
    // The bone is placed again here because the animation may have moved it since OnFightUpdate;
    // the arms must turn to aimPos, not to the animated place.
    PlaceAimBone();
    // The qualifier picks the free function. Without it the name would resolve to this member,
    // which takes no arguments.
    slowshot::TurnArmsToAim(*boneArms_, *boneBullet(), *boneAim());
}

void Boss::OnFightUpdate() {
    Player* target = player();
    if (!target) return;
    // Runs once per OnInit, the first time the player is slow. It begins a chain: the end of Start
    // plays Aim, and the end of Aim sets isTarget in OnComplete.
    if (!isStart && target->isSlow()) {
        isStart = true;
        PlayAnim(Id(EState::Start), kTrackUpper, false);
        aimPos = BoneWorld(boneAim());
    }
    if (isTarget) {
        const engine::Vec2 next = engine::SmoothDamp(aimPos.xy(), target->origin().xy(), veloSmooth,
                                                     smoothTime, engine::Time::deltaTime());
        aimPos = engine::Vec3{next, aimPos.z};
        PlaceAimBone();
    }
    // The boss turns to the player on every update, aiming or not: with the player at x 2 and the
    // boss at 5, it is flipped.
    SetFlip(target->origin().x < transform().position().x);
    // The flag allows one round of decoys per slow spell and is re-armed when the spell ends.
    // Decoys already under way are not stopped here.
    if (!target->isSlow()) {
        isFireFalse = false;
    } else if (!isFireFalse && isTarget) {
        isFireFalse = true;
        StopDecoys();
        decoyRoutine_ = StartCoroutine(IFireFalse());
    }
}

engine::Vec3 Boss::ShotStart() const {
    const Player* target = player();
    // A falling bullet starts straight above the player at the camera's y plus its size: 3 and 5
    // give 8. Without a camera it starts at the player's own height.
    if (bossBulletType == BossBulletType::Falling && target) {
        const CameraManager* camera = scene().camera.Get();
        const float top = camera ? camera->camPos.y + camera->camSize.y : target->origin().y;
        return {target->origin().x, top, target->origin().z};
    }
    return BoneWorld(boneBullet());
}

bool Boss::OnFireGateOpen() {
    Player* target = player();
    BaseGun* g = gun.Get();
    PlayAnim(Id(EState::Fx), kTrackShot, false);
    if (!target || !g) return true;
    const engine::Vec3 from = ShotStart();
    // The real shot is aimed at the lead point, whereas the decoys in IFireFalse work from the
    // player's present position.
    const engine::Vec3 to = LeadTarget(from);
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    g->CreateBullet(from, EulerFromDirection(to.xy() - from.xy()));
    return true;
}

engine::Routine Boss::IFireFalse() {
    const int shots = engine::Random::Range(1, kMaxDecoys + 1);
    for (int i = 0; i < shots; ++i) {
        co_await engine::Seconds{engine::Random::Range(kDecoyGapMin, kDecoyGapMax)};
        // Checked after each wait, since the boss may have died or lost its target in the
        // meantime.
        if (!isTarget || isDie()) break;
        // The first effect replaces what the shot track plays; later ones queue, so they do not
        // cut off one still running.
        if (i == 0)
            PlayAnim(Id(EState::Fx), kTrackShot, false);
        else
            AddAnim(Id(EState::Fx), kTrackShot, false, 0.0f);
        const Player* target = player();
        BaseGun* g = gun.Get();
        // A missing player or gun costs this decoy only; the loop goes on to the next.
        if (!target || !g) continue;
        const engine::Vec3 from = ShotStart();
        const engine::Vec2 v = target->origin().xy() - from.xy();
        // Both choices are v turned by a right angle, one to each side, so decoys pass on either
        // side of the player. For v = (3, 4) they are (4, -3) and (-4, 3).
        const engine::Vec2 side =
            engine::Random::Range(0, 100) > 50 ? engine::Vec2{v.y, -v.x} : engine::Vec2{-v.y, v.x};
        // The aim point is moved sideways by half to one and a half times the safe radius. With v
        // = (3, 4), the side (4, -3), a radius of 2 and a factor of 1, the shift is (1.6, -1.2)
        // and the aim is (1.4, 5.2).
        const engine::Vec2 aim =
            v - side.Normalized() * (playerSafeRadius * engine::Random::Range(0.5f, 1.5f));
        if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
        // A decoy flies past; should it touch the player anyway, it carries nothing.
        if (BaseBullet* bullet = g->CreateBullet(from, EulerFromDirection(aim))) bullet->SetDamage(0);
    }
    // Reached after a break as well, so a finished routine leaves no stale id for StopDecoys to
    // act on.
    decoyRoutine_ = 0;
}

void Boss::StopDecoys() {
    if (decoyRoutine_ == 0) return;
    StopCoroutine(decoyRoutine_);
    decoyRoutine_ = 0;
}

void Boss::OnAimLineOut() {
    if (!IsVisible()) return;
    BossBase::OnAimLineOut();
    // The volley is closed after a delay and not as the line leaves. This routine's id is not
    // kept, so StopDecoys has no hold on it.
    StartCoroutine(IOnStartLater());
}

engine::Routine Boss::IOnStartLater() {
    co_await engine::Seconds{kVolleyCloseDelay};
    OnStart();
}

void Boss::OnStart() {
    // With no hits counted there is no volley to end.
    if (hitCount > 0) EndVolley();
}

void Boss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool firstOfVolley) {
    // Decoys still waiting are cancelled first, so none is fired out of the hit reaction.
    StopDecoys();
    if (firstOfVolley) {
        // Only the first hit of a volley is heard and gets the stronger reaction state; those that
        // follow play the plain one silently.
        services().audio().PlaySound(sounds::BossHit);
        PlayAnim(Id(EState::HitAttack2), kTrackUpper, false);
    } else {
        PlayAnim(Id(EState::Hit), kTrackUpper, false);
    }
}

// The hit reaction took the upper track from the aim, so Start is queued to run the chain through
// Aim to tracking again.
void Boss::OnVolleyEnd() { AddAnim(Id(EState::Start), kTrackUpper, false, 0.0f); }

void Boss::OnComplete(engine::TrackEntry& trackEntry) {
    if (isDie()) return;
    const std::string& name = trackEntry.animationName();
    if (name == names::kAnimAim) {
        isTarget = true;
    } else if (name == names::kAnimStart) {
        PlayAnim(Id(EState::Aim), kTrackUpper, false);
        // The aim is picked up from where the bone is now, so smoothing goes on from the visible
        // pose without a jump.
        aimPos = BoneWorld(boneAim());
    }
}

BossKind GunmanBossKind() {
    BossKind k;
    k.kind = "gunman";
    k.defaultGun = ItemID::WEAPON_BOSS_1_1;
    k.defaultShootSound = std::string(sounds::EnemyShootBow);
    k.ownFields = {"playerSafeRadius", "bulletType"};
    k.stateCount = 9;
    k.validate = [](engine::JsonReader& r, const engine::JsonValue& raw) {
        if (const engine::JsonValue* v = raw.Find("playerSafeRadius");
            v && !(v->IsNumber() && std::isfinite(v->AsDouble()) && v->AsDouble() >= 0.0))
            r.Fail("playerSafeRadius", "must be a number 0 or above (how far decoys pass the player)");
        if (const engine::JsonValue* v = raw.Find("bulletType");
            v && !(v->IsString() &&
                   (v->AsString() == kBulletTypeNames[0] || v->AsString() == kBulletTypeNames[1])))
            r.Fail("bulletType", "must be \"Normal\" or \"ThangDung\"");
    };
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{names::kFile,     names::kBoneAim,           names::kBoneBullet,
                                   names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("gunman");
        Boss& boss =
            CreateBoss<Boss>(name, parent, at, body, self ? *self : GunmanBossKind(), config, catalogue);
        boss.smoothTime = config.smoothTime;
        // The value is tested again as in validate, so a missing, negative or non-finite radius
        // leaves the class's default in place.
        if (const engine::JsonValue* v = config.raw.Find("playerSafeRadius");
            v && v->IsNumber() && std::isfinite(v->AsDouble()) && v->AsDouble() >= 0.0)
            boss.playerSafeRadius = static_cast<float>(v->AsDouble());
        // A missing type keeps the default, and a string other than the falling name gives Normal.
        if (const engine::JsonValue* v = config.raw.Find("bulletType"); v && v->IsString())
            boss.bossBulletType = v->AsString() == kBulletTypeNames[1] ? Boss::BossBulletType::Falling
                                                                       : Boss::BossBulletType::Normal;
        return boss;
    };
    return k;
}

}  // namespace slowshot
