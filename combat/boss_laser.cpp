// ===== The laser boss =====

#include "combat/boss_laser.h"

#include <array>

#include "combat/boss_builder.h"
#include "combat/contact_interface.h"
#include "combat/enemy_builder.h"
#include "combat/skeleton_names.h"
#include "common/str_layer.h"
#include "engine/anim/bone.h"
#include "engine/anim/track_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_laser;
using EState = TwoHandedLaserBoss::EState;

int Id(EState s) { return static_cast<int>(s); }

void SetZoneActive(const engine::Handle<CharacterTrigger>& zone, bool active) {
    if (CharacterTrigger* z = zone.Get()) z->gameObject().SetActive(active);
}

}  // namespace

void TwoHandedLaserBoss::OnInit() {
    StopBeam();
    boneHandL_ = FindBone(strBoneHandL);
    boneHandR_ = FindBone(strBoneHandR);
    boneAimL_ = FindBone(strBoneAimL);
    boneAimR_ = FindBone(strBoneAimR);
    SetTimeScale(1.0f);
    state = EState::Start_2;
    PlayAnim(Id(EState::Start_2), kTrackIdle, true);
    // The beam follows the hand once the hand is posed, never a frame behind it.
    if (posedListener_ == 0 && skeletonAnimation) {
        // The listener holds a handle, not `this`, so a call after the boss is gone finds null and
        // does nothing. The id test above keeps a second OnInit from adding a second listener.
        engine::Handle<TwoHandedLaserBoss> self(this);
        posedListener_ = skeletonAnimation->AddPosedListener([self](engine::SkeletonComponent&) {
            if (TwoHandedLaserBoss* b = self.Get(); b && !b->isDie()) b->FollowHand();
        });
    }
}

void TwoHandedLaserBoss::OnDestroy() {
    if (posedListener_ != 0 && skeletonAnimation) skeletonAnimation->RemovePosedListener(posedListener_);
    posedListener_ = 0;
    StopBeam();
    BossBase::OnDestroy();
}

// Ids 0 to 13 are this boss's own states, so the cast below always names a real EState; anything
// else is left to the base. The map action "boss.state:N" arrives here.
void TwoHandedLaserBoss::ChangeState(int stateId) {
    if (stateId < 0 || stateId >= kStateCount) {
        BossBase::ChangeState(stateId);
        return;
    }
    ChangeState(static_cast<EState>(stateId));
}

void TwoHandedLaserBoss::ChangeState(EState next) {
    // A trigger reached after the death stages nothing on the corpse.
    if (isDie() && next != EState::Die) return;
    // Both flags compare the old state with the new one, so they must be taken before `state` is
    // overwritten.
    const bool wasFiring = IsRightHandFiring(state) || IsLeftHandFiring(state);
    // From ATK_1_1 to ATK_1_2 the right hand goes on firing and the beam stays. From ATK_1_2 to
    // ATK_1_3, or to ATK_2_1 on the other hand, it is switched off.
    const bool sameAttack = (IsRightHandFiring(state) && IsRightHandFiring(next)) ||
                            (IsLeftHandFiring(state) && IsLeftHandFiring(next));
    // Whatever ends the attack (its end, a cut, another attack staged over it) takes its beam.
    if (wasFiring && !sameAttack) StopBeam();
    state = next;
    PlayAnim(Id(next), kTrackAttack, false);
    // Each state change sets the speed again, so a wind-up that is cut short does not leave the
    // skeleton running at 1.5. At that speed a wind-up of 0.9 seconds takes 0.6.
    const bool windUp = next == EState::ATK_1_1 || next == EState::ATK_2_1;
    SetTimeScale(windUp ? kWindUpTimeScale : 1.0f);
}

// Null outside a wind-up or hold, which is how FollowHand knows there is no hand to follow.
engine::Bone* TwoHandedLaserBoss::FiringHand() const {
    if (IsRightHandFiring(state)) return boneHandR_;
    if (IsLeftHandFiring(state)) return boneHandL_;
    return nullptr;
}

CharacterTrigger* TwoHandedLaserBoss::FiringZone() const {
    if (IsRightHandFiring(state)) return characterTriggerHR.Get();
    if (IsLeftHandFiring(state)) return characterTriggerHL.Get();
    return nullptr;
}

// With no ground within kRayLength the beam ends in the air: from a hand at (3, 12) it reaches (3,
// 2). The hand's z is kept so that both ends lie at the same depth.
engine::Vec3 TwoHandedLaserBoss::GroundBelow(engine::Vec3 from) const {
    const engine::RaycastHit2D hit =
        engine::PhysicsWorld::Get().Raycast(from.xy(), {0.0f, -1.0f}, kRayLength, groundMask, false);
    const engine::Vec2 end = hit ? hit.point : from.xy() - engine::Vec2{0.0f, kRayLength};
    return {end, from.z};
}

// Needs a state in which a hand fires, since that state picks both the bone and the zone;
// OnComplete checks this before calling. The stored laserPos is also where StrikeBelow starts its
// rays.
void TwoHandedLaserBoss::CastBeam() {
    isBeamLive = true;
    laserPos = BoneWorld(FiringHand());
    if (CharacterTrigger* zone = FiringZone()) {
        zone->gameObject().SetActive(true);
        zone->transform().SetPosition(laserPos);
    }
    if (LaserBoss* beam = laser.Get()) beam->Show(laserPos, GroundBelow(laserPos));
}

// Runs from the posed listener after the skeleton is posed. It goes by what is switched on, not by
// isBeamLive, so a beam that has already struck still moves with the hand until StopBeam.
void TwoHandedLaserBoss::FollowHand() {
    if (!FiringHand()) return;
    CharacterTrigger* zone = FiringZone();
    LaserBoss* beam = laser.Get();
    const bool zoneOn = zone && zone->gameObject().activeSelf();
    const bool beamOn = beam && beam->isShown();
    if (!zoneOn && !beamOn) return;
    laserPos = BoneWorld(FiringHand());
    if (zoneOn) zone->transform().SetPosition(laserPos);
    if (beamOn) beam->MoveTo(laserPos, GroundBelow(laserPos));
}

// Does not depend on `state`: both zones go off whichever hand fired, and calling it with no beam
// up changes nothing. That lets start, death, rebirth and every cut share it.
void TwoHandedLaserBoss::StopBeam() {
    isBeamLive = false;
    if (LaserBoss* beam = laser.Get()) beam->Off();
    SetZoneActive(characterTriggerHL, false);
    SetZoneActive(characterTriggerHR, false);
}

void TwoHandedLaserBoss::OnFightUpdate() {
    if (isBeamLive) StrikeBelow();
}

void TwoHandedLaserBoss::StrikeBelow() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const engine::Vec2 down{0.0f, -1.0f};
    // The ray straight below the hand goes first, then left, then right, and the first to hit ends
    // the search. With the hand at x = 3 they fall at 3, 2.75 and 3.25.
    const std::array<float, 3> sides{0.0f, -kSideRay, kSideRay};
    for (const float side : sides) {
        const engine::Vec2 from = laserPos.xy() + engine::Vec2{side, 0.0f};
        const engine::RaycastHit2D hit = world.Raycast(from, down, kRayLength, targetMask, true);
        if (!hit) continue;
        // The beam hurts once per attack.
        isBeamLive = false;
        AttackParams attack;
        attack.damage = 1;
        attack.local = hit.point;
        attack.direct = down;
        attack.source = AttackSource::Enemy;
        // The strike is already spent here, so a collider without a ContactInterface uses it up
        // too.
        if (auto* receiver = hit.collider->gameObject().GetComponent<ContactInterface>())
            receiver->OnContact(attack);
        return;
    }
}

// Only a locked boss handles the aim line itself. Going to ATK_1_3 or ATK_2_3 drops the beam
// through ChangeState, and the end animation then leads back to Idle in OnComplete. In other
// states only the lock is cleared.
void TwoHandedLaserBoss::OnAimLineOut() {
    if (!IsVisible()) return;
    if (!isLocked) {
        BossBase::OnAimLineOut();
        return;
    }
    // Shot while its hand is up: the attack is cut short.
    if (IsRightHandFiring(state))
        ChangeState(EState::ATK_1_3);
    else if (IsLeftHandFiring(state))
        ChangeState(EState::ATK_2_3);
    isLocked = false;
}

// Leaves `state` and the hand zone alone and plays the reaction on its own track. A hit during a
// wind-up therefore only brings the speed back to normal: unless the attack is cut, the completed
// wind-up still casts the beam.
void TwoHandedLaserBoss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    // The attack animation may go on, its beam does not.
    isBeamLive = false;
    if (LaserBoss* beam = laser.Get()) beam->Off();
    SetTimeScale(1.0f);
    PlayAnim(Id(EState::Hit_TT), kTrackHit, false);
}

// Drives an attack from one animation's end to the next: wind-up, beam and hold, end, Idle. Each
// step tests the state as well as the animation name, so a late completion from an attack that was
// replaced does not advance the new one.
void TwoHandedLaserBoss::OnComplete(engine::TrackEntry& trackEntry) {
    if (isDie()) return;
    const std::string& name = trackEntry.animationName();
    if (name == names::kAnimWindUp1 || name == names::kAnimWindUp2) {
        SetTimeScale(1.0f);
        // Only the attack still under way casts (a cut or another attack moved the state on).
        const bool right = name == names::kAnimWindUp1 && IsRightHandFiring(state);
        const bool left = name == names::kAnimWindUp2 && IsLeftHandFiring(state);
        if (!right && !left) return;
        CastBeam();
        // If the state is already the hold, the beam is cast but the hold is not started over.
        if (state == EState::ATK_1_1 || state == EState::ATK_2_1)
            ChangeState(right ? EState::ATK_1_2 : EState::ATK_2_2);
    } else if (name == names::kAnimHold1 && state == EState::ATK_1_2) {
        ChangeState(EState::ATK_1_3);
    } else if (name == names::kAnimHold2 && state == EState::ATK_2_2) {
        ChangeState(EState::ATK_2_3);
    } else if ((name == names::kAnimEnd1 && state == EState::ATK_1_3) ||
               (name == names::kAnimEnd2 && state == EState::ATK_2_3)) {
        StopBeam();
        // Set directly because ChangeState would play Idle on the attack track, while it belongs
        // on the idle track.
        state = EState::Idle;
        PlayAnim(Id(EState::Idle), kTrackIdle, true);
        // No attack pose is left holding on its track.
        SetEmpty(kTrackAttack, 0.2f);
    }
}

// Plays the start animation with Idle queued behind it. `state` is not touched, so an attack's own
// steps are unaffected.
void TwoHandedLaserBoss::OnTargetReached(int /*targetIdx*/) {
    if (isDie() || !isInit()) return;
    PlayAnim(Id(EState::Start), kTrackIdle, false);
    AddAnim(Id(EState::Idle), kTrackIdle, true, 0.0f);
}

void TwoHandedLaserBoss::SetDie() {
    if (isDie()) return;
    BossBase::SetDie();
    StopBeam();
    SetTimeScale(1.0f);
    // Die is the one state ChangeState still accepts once the boss is dead.
    ChangeState(EState::Die);
}

// Brings back only a boss that is still alive; a dead one is left as it is. The tracks are emptied
// before Idle is played, as the other order would clear Idle as well.
void TwoHandedLaserBoss::Reborn(engine::Vec3 rebornPos) {
    if (isDie()) return;
    BossBase::Reborn(rebornPos);
    StopBeam();
    SetTimeScale(1.0f);
    SetAllEmpty(0.0f);
    state = EState::Idle;
    PlayAnim(Id(EState::Idle), kTrackIdle, true);
}

BossKind LaserBossKind() {
    BossKind k;
    k.kind = "laser";
    // CheckStateArgument reads this to accept "boss.state:0" to "boss.state:13". The weapon, own
    // fields and validate stay unset, and the map code treats each of those as nothing to check.
    k.stateCount = TwoHandedLaserBoss::kStateCount;
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{names::kFile,     names::kBoneAimR,          names::kBoneHandR,
                                   names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("laser");
        TwoHandedLaserBoss& boss = CreateBoss<TwoHandedLaserBoss>(
            name, parent, at, body, self ? *self : LaserBossKind(), config, catalogue);
        boss.strBoneHandR = std::string(names::kBoneHandR);
        boss.strBoneHandL = std::string(names::kBoneHandL);
        boss.strBoneAimR = std::string(names::kBoneAimR);
        boss.strBoneAimL = std::string(names::kBoneAimL);
        boss.targetMask = engine::Layers::GetMask({StrLayer::Player});
        boss.groundMask = engine::Layers::GetMask({StrLayer::Default});
        // Loops over the addresses of the two handles so that each new zone can be stored in its
        // own. The zones hang on the boss, not on a hand bone, which is why CastBeam and
        // FollowHand must place them; they stay inactive until a beam is cast.
        for (auto* zone : {&boss.characterTriggerHR, &boss.characterTriggerHL}) {
            CharacterTrigger& z = AddHitZone(boss, boss.transform(),
                                             zone == &boss.characterTriggerHR ? "HandZoneR" : "HandZoneL");
            z.gameObject()
                .AddComponent<engine::CircleCollider2D>(TwoHandedLaserBoss::kHandZoneRadius)
                .SetIsTrigger(true);
            z.gameObject().SetActive(false);
            *zone = &z;
        }
        engine::GameObject& beam = engine::GameObject::Create("Laser", &boss.transform());
        boss.laser = &beam.AddComponent<LaserBoss>();
        return boss;
    };
    return k;
}

}  // namespace slowshot
