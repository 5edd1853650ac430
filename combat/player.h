#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/base_gun.h"
#include "combat/character.h"
#include "combat/character_trigger.h"
#include "combat/player_gun_line.h"
#include "combat/player_looks.h"
#include "common/game_manager_seams.h"
#include "common/item_id.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "level/camera_manager.h"
#include "level/map_manager.h"
#include "level/player_e_state.h"
#include "level/player_state_params.h"

namespace engine {
class Bone;
}

namespace slowshot {

class InputManager;

/// The character the map carries. It stands on the map's path point every frame, does what path
/// nodes order (PlayerStateParams), aims along its animated gun bones, and fires the equipped gun
/// by tap (single, burst) or hold (automatic) while the aim line shows. Any damaging hit kills it;
/// a revive flies it back to the checkpoint.
///
/// Tracks: 0 the body (idle, run, jumps), 2 the shot; path nodes may name any track.
class Player : public Character, public IPlayerSeam {
public:
    using EState = PlayerEState;

    static constexpr int kTrackBody = 0;
    static constexpr int kTrackShot = 2;
    /// Reach of the dust's ground probes, and where the dust goes when both miss (below the feet).
    static constexpr float kSmokeProbe = 1.0f;
    static constexpr float kSmokeFallbackDepth = 0.8f;
    /// Speed of the ragdoll a killing hit throws, times the hit's unit direction.
    static constexpr float kDieLaunch = 0.2f;
    /// The camera's left boundary while the revive flight runs.
    static constexpr float kRebornLeftBoundary = -10.0f;

    // --- scene data
    std::vector<PlayerOutfit> listPlayerOutfit;
    std::vector<WeaponLook> listWeaponLook;
    /// Skeleton slot showing the loaded projectile.
    std::string slotBullet;
    engine::Handle<PlayerGunLine> gunLine;
    /// The gun's rear bone, its muzzle bone and the body centre.
    std::string strBoneGun1;
    std::string strBoneGun2;
    std::string strBoneOrigin;
    /// The hit zone; path nodes touch it too.
    engine::Handle<CharacterTrigger> characterTrigger;
    /// Ground layers the dust is placed on (category bits).
    uint16_t maskGround = 0;
    /// One gun per weapon item.
    std::vector<engine::Handle<BaseGun>> listGuns;
    /// The catalogue the equipped weapon is checked against; the configuration's when null.
    const GunDataManager* catalogue = nullptr;

    // --- state
    /// Ignore the next "one" event once.
    bool skipEvent = false;
    /// The run is over (lost or won): the per-frame update stops.
    bool isOver = false;
    /// Scaled seconds until the next automatic shot.
    float bulletTimer = 0.0f;

    /// The gun of the equipped weapon; null only before RefreshWeapon found any gun.
    BaseGun* currentGun() const { return currentGun_.Get(); }
    /// The slow-motion aiming phase is on; enemies start aiming when they see it.
    bool isSlow() const { return isSlow_; }
    /// World position of the body-centre bone, refreshed every frame; enemies aim at it.
    engine::Vec3 origin() const { return origin_; }
    /// The bones looked up at Init; null when the skeleton lacks them.
    engine::Bone* boneGun1() const { return boneGun1_; }
    engine::Bone* boneGun2() const { return boneGun2_; }
    engine::Bone* boneOrigin() const { return boneOrigin_; }

    /// Character::Init, aim line reset, bones looked up, then the equipped outfit and weapon.
    void Init() override;
    /// Moves the player to `pos` and the camera beside it (0.5 right and up, its depth kept).
    void OnStart(engine::Vec3 pos) override;
    /// Idle on the body track, looping.
    void OnIdle() override;
    /// Run on the body track, looping; the HUD shows the magazine.
    void OnRun() override;
    /// Hit zone turned with the body, the map's point, then aiming and firing.
    void OnUpdate() override;
    /// The shot animation, the gun fires from `pos` (world) along `direct` (any length but 0).
    void Fire(engine::Vec3 pos, engine::Vec2 direct);

    /// A damaging hit kills it; ignored unless alive, initialised and running.
    void Contact(const AttackParams& attack) override;
    /// A path node's orders; ignored unless alive, initialised and running.
    void OnPathOrders(const PlayerStateParams& params) override;
    /// Aim line off, dead, game state Lose.
    void SetDie() override;
    /// Aim line off, dead, and the run lost for `cause`.
    void Die(LossCause cause);
    /// Opens the camera, restores the ragdoll, then flies back to `rebornPos` (world units).
    void Reborn(engine::Vec3 rebornPos) override;
    /// Refills the current gun and shows it on the HUD.
    void GunReload();
    void Over() override;
    /// Slow motion and the aim line off.
    void ClearEnemy() override;
    /// Wears the equipped outfit's skin; logs "RefreshOutfit" when the list lacks it.
    void RefreshOutfit();
    /// Shows the equipped weapon and makes its gun current. A weapon without a catalogue record is
    /// replaced by the default weapon; the current gun is never left absent while any gun exists.
    void RefreshWeapon();
    /// Dust under the feet, on the ground when a probe finds it.
    void CreateSmoke();

    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;

    /// Whether the revive flight is under way.
    bool isFlying() const { return flight_.IsActive(); }

private:
    bool TakesContacts() const;
    void EnterState(const PlayerStateParams& params);
    void SetSlow(bool slow);
    void SetGunLine(bool enable);
    void UpdateFiring(engine::Vec3 muzzle, engine::Vec2 direct);
    void FlyBack(engine::Vec3 rebornPos);
    void OnLanded(engine::Vec3 rebornPos);
    InputManager* Input() const;
    MapManager* Maps() const;
    engine::CameraRig* Rig() const;
    void PlaySound(std::string_view name) const;
    ItemID EquippedWeapon() const;
    ItemID EquippedOutfit() const;

    engine::Handle<BaseGun> currentGun_;
    engine::Bone* boneGun1_ = nullptr;
    engine::Bone* boneGun2_ = nullptr;
    engine::Bone* boneOrigin_ = nullptr;
    bool isSlow_ = false;
    engine::Vec3 origin_;
    engine::Tween flight_;
};

}  // namespace slowshot
