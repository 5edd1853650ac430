/*
 * Runs the player through a level: the map supplies the position, path orders set animation, slow
 * motion and aiming, and input fires the gun. OnUpdate reads the gun bones, feeds the aim line and
 * passes the same muzzle and direction to UpdateFiring, so shots leave along the line. Die stops
 * the aiming and reports the loss. Reborn then leads through the ragdoll and FlyBack to OnLanded,
 * which calls Init again and returns the game to its Start state.
 */
#include "combat/player.h"

#include <algorithm>
#include <string>

#include "combat/attack_params.h"
#include "combat/player_reborn_path.h"
#include "combat/player_state_entry.h"
#include "combat/skeleton_names.h"
#include "common/input_manager.h"
#include "common/sound_names.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweens.h"
#include "level/camera_manager.h"
#include "level/camera_offset_custom.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "meta/config_data_manager.h"
#include "meta/current_user.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

// Bones give only x and y, so the depth comes from the object that carries the skeleton.
engine::Vec3 BoneWorld(const engine::Bone& bone, const engine::Transform& placement) {
    return engine::Vec3{bone.GetWorldPosition(placement), placement.position().z};
}

}  // namespace

void Player::Init() {
    Character::Init();
    isOver = false;
    bulletTimer = 0.0f;
    if (PlayerGunLine* line = gunLine.Get()) line->Init();
    boneGun1_ = FindBone(strBoneGun1);
    boneGun2_ = FindBone(strBoneGun2);
    boneOrigin_ = FindBone(strBoneOrigin);
    // A missing bone is logged and Init carries on; OnUpdate then skips the parts that need it.
    if (!boneGun1_ || !boneGun2_ || !boneOrigin_)
        engine::Log::Error("Player.Init: the skeleton lacks a gun or origin bone (" + strBoneGun1 + ", " +
                           strBoneGun2 + ", " + strBoneOrigin + ")");
    // The outfit goes first: it resets the slots to the setup pose, which would wipe weapon
    // attachments set before it.
    RefreshOutfit();
    RefreshWeapon();
}

void Player::OnStart(engine::Vec3 pos) {
    transform().SetPosition(pos);
    origin_ = pos;
    restorePosition = pos;
    if (engine::CameraRig* rig = Rig()) {
        // The check keeps a repeated OnStart from registering the same camera target twice.
        if (!rig->IsCameraTarget(gameObject())) rig->AddCameraTarget(gameObject());
        const engine::Vec3 cam = rig->transform().position();
        rig->transform().SetPosition(engine::Vec3{pos.x + 0.5f, pos.y + 0.5f, cam.z});
    }
}

void Player::OnIdle() { PlayAnim(static_cast<int>(EState::Idle), kTrackBody, true); }

void Player::OnRun() {
    PlayAnim(static_cast<int>(EState::Run), kTrackBody, true);
    const BaseGun* gun = currentGun();
    if (IHud* h = hud(); h && gun) h->ShowCapacity(gun->Capacity());
}

void Player::OnUpdate() {
    // Returning while isDie_ is set also keeps the map position below from overwriting the
    // transform during a revive flight.
    if (!isInit_ || isDie_ || isOver) return;
    const engine::Transform& placement = skeletonAnimation ? skeletonAnimation->transform() : transform();
    if (boneOrigin_) {
        if (CharacterTrigger* zone = characterTrigger.Get())
            zone->transform().SetRotation(boneOrigin_->GetWorldRotation(placement));
        origin_ = BoneWorld(*boneOrigin_, placement);
    }
    // The map's position is written on each live update, so a position set elsewhere lasts only
    // until the next one.
    if (const MapManager* maps = Maps())
        if (const Map* map = maps->currentMap()) transform().SetPosition(map->currentPos());

    PlayerGunLine* line = gunLine.Get();
    // Firing sits behind the aim line: switching the line off stops the shots as well.
    if (!line || !line->Enable() || !boneGun1_ || !boneGun2_) return;
    const engine::Vec3 muzzle = BoneWorld(*boneGun2_, placement);
    // Points from the first gun bone to the second, which serves as the muzzle; its length is the
    // distance between the bones.
    const engine::Vec2 direct = muzzle.xy() - boneGun1_->GetWorldPosition(placement);
    line->OnUpdate(muzzle.xy(), direct);
    UpdateFiring(muzzle, direct);
}

void Player::UpdateFiring(engine::Vec3 muzzle, engine::Vec2 direct) {
    BaseGun* gun = currentGun();
    const InputManager* input = Input();
    if (!gun || !input) return;
    IHud* h = hud();
    // While the tutorial shows, a press fires even with an empty magazine.
    const bool canFire = gun->Capacity() > 0 || (h && h->isShowTutorial());
    // For an automatic gun the press only clears the timer, and the hold branch below fires the
    // first shot, in this same call if hold is already set.
    if (input->press) {
        if (canFire) {
            // The shot first: the gun spends an empty magazine only while the tutorial shows.
            if (gun->Type() == EGunType::AUTOMATIC)
                bulletTimer = 0.0f;
            else
                Fire(muzzle, direct);
            if (h) h->OnEndTutorial();
        } else {
            if (IEffects* fx = effects()) fx->CreateFxNoAmmo(muzzle);
        }
    }
    if (gun->Type() != EGunType::AUTOMATIC || !input->hold || gun->Capacity() <= 0) return;
    // The shot comes on the update that finds the timer spent: with 0.25 between shots and steps
    // of 0.125, a shot is followed by two updates of counting down and the next shot on the third.
    if (bulletTimer <= 0.0f) {
        Fire(muzzle, direct);
        bulletTimer = gun->TimeNextShot();
    } else {
        bulletTimer -= input->deltaTime;
    }
}

void Player::Fire(engine::Vec3 pos, engine::Vec2 direct) {
    // The shot plays on its own track, so the body animation is not replaced.
    PlayAnim(static_cast<int>(EState::Attack), kTrackShot, false);
    if (BaseGun* gun = currentGun()) gun->Fire(pos, EulerFromDirection(direct));
    PlaySound(sounds::PlayerShoot);
    services().haptics().SoftImpact();
}

// Guards both hits and path orders. Without a game manager the answer is no, and once the game has
// left Running, after a win for instance, later hits have no effect.
bool Player::TakesContacts() const {
    if (!isInit_ || isDie_) return false;
    const IGameManager* gm = gameManager();
    return gm && gm->State() == GameState::Running;
}

void Player::Contact(const AttackParams& attack) {
    if (!TakesContacts() || attack.damage < 1) return;
    PlaySound(sounds::EnemyHit);
    PlayAnim(static_cast<int>(EState::Idle2), kTrackBody, true);
    if (CharacterRagdoll* ragdoll = characterRagdoll.Get())
        StartCoroutine(ragdoll->Launch({ragdoll->boneBodyName}, attack.NormalizedDirect() * kDieLaunch));
    // Calls Die directly because SetDie would report each death as PlayerHit and lose the
    // lightning cause.
    Die(attack.source == AttackSource::Lightning ? LossCause::PlayerStruck : LossCause::PlayerHit);
}

void Player::OnPathOrders(const PlayerStateParams& params) {
    if (!TakesContacts()) return;
    // Completion wins the level and drops the rest of the order.
    if (params.complete) {
        if (IGameManager* gm = gameManager()) gm->ChangeState(GameState::Win);
        return;
    }
    // An order may change the animation or leave it running. None empties the track, and with
    // changeState off a Reload state only refills the magazine.
    if (params.changeState) {
        if (params.state == EState::None)
            SetEmpty(params.trackState, 0.0f);
        else
            EnterState(params);
    } else if (params.state == EState::Reload) {
        GunReload();
    }
    // These four apply to every order that gets this far, whether or not the animation changed.
    SetFlip(params.flip);
    SetSlow(params.slow);
    skipEvent = params.skipEvent;
    SetGunLine(params.enableGunLine);
}

void Player::EnterState(const PlayerStateParams& params) {
    PlayAnim(static_cast<int>(params.state), params.trackState, params.loopState);
    const PlayerStateEntry entry = FindPlayerStateEntry(params.state);
    for (std::string_view sound : entry.sounds)
        if (!sound.empty()) PlaySound(sound);
    // Queued behind the state just started, so that one plays out before its follow-up begins.
    if (entry.next != EState::None)
        AddAnim(static_cast<int>(entry.next), params.trackState, entry.nextLoop, 0.0f);
    if (!IsPlayerStateWithoutDust(params.state)) CreateSmoke();
}

void Player::SetSlow(bool slow) {
    // Recorded before the input check, so the flag is right even when there is no input manager to
    // slow down.
    isSlow_ = slow;
    InputManager* input = Input();
    if (!input) return;
    if (!slow) {
        input->SetTargetTimeScale(1.0f);
        return;
    }
    const MapManager* maps = Maps();
    // The slow scale is looked up by chapter, with chapter 0 standing in when there is no map
    // manager.
    input->SetTargetTimeScale(services().config().getShowTimeScale(maps ? maps->GetIDChapterCurrent() : 0));
}

void Player::SetGunLine(bool enable) {
    if (PlayerGunLine* line = gunLine.Get()) line->SetEnable(enable);
}

void Player::SetDie() { Die(LossCause::PlayerHit); }

void Player::Die(LossCause cause) {
    // Goes first so that neither the line nor firing outlives the player.
    SetGunLine(false);
    Character::SetDie();
    if (IGameManager* gm = gameManager()) gm->Lose(cause);
    PlaySound(sounds::PlayerDie);
    restorePosition = transform().position();
}

void Player::Reborn(engine::Vec3 rebornPos) {
    if (engine::CameraRig* rig = Rig()) {
        // The boundary is released so that it does not hold the camera during the flight back;
        // OnLanded switches it on again.
        rig->LeftBoundary = kRebornLeftBoundary;
        rig->UseLeftBoundary = false;
    }
    CharacterRagdoll* ragdoll = characterRagdoll.Get();
    // Without a ragdoll the flight starts at once; otherwise it waits until the ragdoll reports
    // that it has come back together.
    if (!ragdoll) {
        FlyBack(rebornPos);
        return;
    }
    engine::Handle<Player> self(this);
    ragdoll->Reborn([self, rebornPos] {
        if (Player* p = self.Get()) p->FlyBack(rebornPos);
    });
}

void Player::FlyBack(engine::Vec3 rebornPos) {
    // Path and duration are both worked out from where the body is now, so this must be read
    // before the tween starts moving it.
    const engine::Vec3 from = transform().position();
    engine::Handle<Player> self(this);
    // A flight still under way is dropped, so two of them do not steer the same transform.
    flight_.Kill();
    flight_ = engine::Tweens::Path(transform(), PlayerRebornPath(from, rebornPos),
                                   PlayerRebornSeconds(from, rebornPos))
                  .OnComplete([self, rebornPos] {
                      if (Player* p = self.Get()) p->OnLanded(rebornPos);
                  });
}

void Player::OnLanded(engine::Vec3 rebornPos) {
    transform().SetPosition(rebornPos);
    SetAllEmpty(0.0f);
    Init();
    // Has to follow Init, which picks the current gun through RefreshWeapon; before it, the refill
    // could go to the previous gun.
    GunReload();
    if (engine::CameraRig* rig = Rig()) rig->UseLeftBoundary = true;
    if (IEffects* fx = effects()) fx->CreateFxPlayerReborn(rebornPos);
    // The state changes only after the player is reset and armed, so whatever reacts to Start
    // finds it ready.
    if (IGameManager* gm = gameManager()) gm->ChangeState(GameState::Start);
    if (IHud* h = hud()) h->SetLevelCaptionActive(true);
    if (MapManager* maps = Maps())
        if (Map* map = maps->currentMap()) map->ResetCameraZones();
}

void Player::GunReload() {
    BaseGun* gun = currentGun();
    if (!gun) return;
    gun->Reload();
    // Read after the refill, so the display gets the new count.
    if (IHud* h = hud()) h->ReloadCapacity(gun->Capacity());
}

void Player::Over() {
    // Halts OnUpdate, and with it movement and firing, until Init clears the flag.
    isOver = true;
    SetGunLine(false);
}

void Player::ClearEnemy() {
    // The line goes off rather than its component: a disabled component would never draw again
    // when the next aiming phase turns the line on.
    SetSlow(false);
    SetGunLine(false);
}

void Player::RefreshOutfit() {
    const ItemID outfit = EquippedOutfit();
    const auto it = std::find_if(listPlayerOutfit.begin(), listPlayerOutfit.end(),
                                 [&](const PlayerOutfit& o) { return o.id == outfit; });
    // An outfit without an entry leaves the current skin in place.
    if (it == listPlayerOutfit.end()) {
        engine::Log::Error("RefreshOutfit");
        return;
    }
    engine::Skeleton* skel = skeleton();
    if (!skel) return;
    skel->SetSkin(it->name);
    // The slots are reset so they take up the new skin. That also drops what the running animation
    // had set in them, so the animation is applied again straight away.
    skel->SetSlotsToSetupPose();
    if (engine::AnimationState* animation = state()) animation->Apply(*skel);
}

void Player::RefreshWeapon() {
    ItemID weapon = EquippedWeapon();
    const GunDataManager* guns = catalogue;
    if (!guns && ConfigDataManager::HasInstance())
        guns = ConfigDataManager::Instance().GetWeaponDataManager();
    // With no catalogue at all the check is skipped and the equipped weapon is kept; the default
    // weapon is accepted without a lookup.
    if (guns && weapon != kDefaultWeapon && !guns->Find(weapon)) {
        engine::Log::Error("RefreshWeapon: " + std::string(ItemIDName(weapon)) +
                           " has no catalogue record, using the default weapon");
        weapon = kDefaultWeapon;
    }
    const auto look = std::find_if(listWeaponLook.begin(), listWeaponLook.end(),
                                   [&](const WeaponLook& w) { return w.weaponId == weapon; });
    if (look == listWeaponLook.end()) {
        engine::Log::Error("RefreshWeapon");
    } else if (engine::Skeleton* skel = skeleton()) {
        for (const SlotAttachment& a : look->attachments) skel->SetAttachment(a.slot, a.attachment);
        if (!slotBullet.empty()) skel->SetAttachment(slotBullet, look->bulletAttachment);
    }
    // Picked even without a look: the run must never start without a gun.
    currentGun_ = FindGun(listGuns, weapon);
    if (BaseGun* gun = currentGun_.Get()) gun->Init();
}

void Player::CreateSmoke() {
    if (!isInit_ || isDie_) return;
    const engine::Vec3 pos = transform().position();
    engine::Vec3 at{pos.x, pos.y - kSmokeFallbackDepth, pos.z};
    auto& world = engine::PhysicsWorld::Get();
    // Looks for ground below first, then for a surface to the right. If both probes miss, the dust
    // appears at the fixed depth below the player set above.
    engine::RaycastHit2D hit = world.Raycast(pos.xy(), {0.0f, -1.0f}, kSmokeProbe, maskGround, false);
    if (!hit) hit = world.Raycast(pos.xy(), {1.0f, 0.0f}, kSmokeProbe, maskGround, false);
    if (hit) at = engine::Vec3{hit.point, pos.z};
    if (IEffects* fx = effects()) fx->CreateFxSmoke(at);
}

void Player::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    namespace names = skeleton_names::player;
    if (e.name == names::kEventOne) {
        // The flag swallows one aiming event and clears itself, so the next one slows time and
        // shows the line as usual.
        if (skipEvent) {
            skipEvent = false;
            return;
        }
        SetSlow(true);
        SetGunLine(true);
    } else if (e.name == names::kEventOff) {
        SetSlow(false);
        SetGunLine(false);
    } else if (e.name == names::kEventFootstep) {
        // A dead player's animation can still send footsteps; they make neither sound nor dust.
        if (isDie_) return;
        PlaySound(sounds::PlayerRun);
        CreateSmoke();
    }
}

void Player::OnComplete(engine::TrackEntry& trackEntry) {
    // Only the listed animations free their track when they finish; others stay on it.
    const auto& clear = skeleton_names::player::kClearTrackOnComplete;
    if (std::find(clear.begin(), clear.end(), trackEntry.animationName()) != clear.end())
        ClearTrack(trackEntry.trackIndex());
}

InputManager* Player::Input() const { return scene().input.Get(); }

MapManager* Player::Maps() const { return scene().maps.Get(); }

engine::CameraRig* Player::Rig() const {
    // Null when the scene has no camera manager or the manager has no rig, which is why callers
    // test the result.
    const CameraManager* camera = cameraManager();
    return camera ? camera->rig.Get() : nullptr;
}

void Player::PlaySound(std::string_view name) const { services().audio().PlaySound(name); }

ItemID Player::EquippedWeapon() const {
    // With no current user the loadout falls back to that of a default-constructed User;
    // EquippedOutfit does the same.
    const CurrentUser* user = CurrentUser::main();
    return user ? user->weapon : User{}.weapon;
}

ItemID Player::EquippedOutfit() const {
    const CurrentUser* user = CurrentUser::main();
    return user ? user->outfit : User{}.outfit;
}

}  // namespace slowshot
