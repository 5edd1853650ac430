#pragma once

#include <functional>
#include <span>
#include <string>

#include "common/item_id.h"
#include "common/scene_component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "meta/gun_data_manager.h"

namespace slowshot {

class BaseBullet;

/// The weapon every gun falls back to when its own has no catalogue record (the profile's default).
inline constexpr ItemID kDefaultWeapon = ItemID::WEAPON_SINGLE_STEEL_BOW;

/// The record of `id`, else the default weapon's (logging "Gun data missing for <id>, using the
/// default weapon"), else null when the catalogue holds neither.
const GunData* FindGunData(const GunDataManager& catalogue, ItemID id);

/// What keeps `id` from arming a placed object (a content check): empty when the loaded weapon
/// catalogue holds its record. Without an engine there is no loaded catalogue.
std::string MissingWeaponRecord(ItemID id);

/// The Euler angles (degrees) of the rotation that maps the up axis onto `direct`; zero for a
/// zero vector.
engine::Vec3 EulerFromDirection(engine::Vec2 direct);

/// Turns requests to fire into bullets taken from the pool. The numbers come from the weapon
/// record of `gunId`, looked up at Init. The magazine matters only for the player: enemies and
/// bosses call CreateBullet directly and never spend or reload. The scene's game manager flies
/// the bullets; its bullet library holds their templates.
class BaseGun : public SceneComponent {
public:
    // --- scene data
    /// The weapon item this gun implements.
    ItemID gunId = ItemID::None;
    /// The player's own guns advance the "Fire_Bullets" mission; enemy, trap and boss guns do not.
    bool isPlayerGun = false;
    /// The catalogue; the configuration's weapon catalogue when null.
    const GunDataManager* catalogue = nullptr;

    /// Looks the record up (falling back to the default weapon) and fills the magazine.
    virtual void Init();
    /// Fires from `pos` (world, the muzzle) with rotation `euler` (degrees; up maps onto the
    /// flight direction). Nothing in the base class.
    virtual void Fire(engine::Vec3 pos, engine::Vec3 euler);

    /// Capacity = MaxCapacity.
    void Reload();
    /// The player's shot: fires when the magazine holds one or the tutorial shows (the tutorial
    /// ends either way, its flag read first so the shot it allows still fires). False, firing
    /// nothing, when the gun is empty outside the tutorial: show the no-ammo text then.
    bool PlayerFire(engine::Vec3 pos, engine::Vec3 euler);
    /// A bullet of the record's template from the pool, in the update list, in flight; null
    /// without a record or template. The player's guns count one "Fire_Bullets".
    BaseBullet* CreateBullet(engine::Vec3 pos, engine::Vec3 euler);

    /// Whether Init found a record.
    bool hasGunData() const { return gunData_ != nullptr; }
    /// The record; a default record before Init or without one.
    const GunData& gunData() const;

    /// Shots left; may go below 0 during the tutorial.
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }

    EGunType Type() const { return gunData().typeBullet; }
    const std::string& Name() const { return gunData().name; }
    /// World units per second.
    float Speed() const { return gunData().speed; }
    int Damage() const { return gunData().damage; }
    int BulletPerShot() const { return gunData().bulletPerShot; }
    /// Scaled seconds between the bullets of one burst.
    float TimeNextBullet() const { return gunData().timeNextBullet; }
    /// Scaled seconds between automatic shots.
    float TimeNextShot() const { return gunData().timeNextShot; }
    int MaxCapacity() const { return gunData().maxCapacity; }

protected:
    IGameManager* gameManager() const { return scene().gameManager.Get(); }
    /// The magazine rule: spends one shot when there is one, or during the tutorial (the count may
    /// go below 0); false when the gun must not fire.
    bool SpendShot();
    /// Shows the magazine on the HUD, never below 0.
    void ShowCapacityDown() const;

private:
    const GunData* gunData_ = nullptr;
    int capacity_ = 0;
    bool allowEmptyShot_ = false;
    std::function<void(BaseBullet&)> hideCallback_;
};

// ---------------------------------------------------------------------------------------------
/// One bullet per shot: the plain bows.
class SingleGun : public BaseGun {
public:
    void Fire(engine::Vec3 pos, engine::Vec3 euler) override;
    SLOWSHOT_CLONEABLE(SingleGun)
};

// ---------------------------------------------------------------------------------------------
/// The starting bow; fires as SingleGun.
class SteelBowGun : public SingleGun {
public:
    SLOWSHOT_CLONEABLE(SteelBowGun)
};

// ---------------------------------------------------------------------------------------------
/// One bullet per shot; the player holds to fire every TimeNextShot seconds.
class AutomaticGun : public SingleGun {
public:
    SLOWSHOT_CLONEABLE(AutomaticGun)
};

// ---------------------------------------------------------------------------------------------
/// BulletPerShot bullets per shot, TimeNextBullet scaled seconds apart, all from where the burst
/// was fired; every bullet after the first turns by a fresh random [-5, 5] degrees about the
/// first one's angle. One shot costs one from the magazine.
class BurstGun : public BaseGun {
public:
    static constexpr float kSpreadDegrees = 5.0f;

    void Fire(engine::Vec3 pos, engine::Vec3 euler) override;
    SLOWSHOT_CLONEABLE(BurstGun)

private:
    engine::Routine IEBurst(engine::Vec3 pos, engine::Vec3 euler);
};

/// The player's trigger: SINGLE and BURST guns fire once per new press; AUTOMATIC guns fire on
/// the press and then every TimeNextShot scaled seconds while held and the magazine holds shots.
struct GunTrigger {
    enum class Result { None, Fired, NoAmmo };
    /// Scaled seconds until the next automatic shot.
    float bulletTimer = 0.0f;
    /// One frame of input; NoAmmo when a press found the gun empty outside the tutorial.
    Result Step(BaseGun& gun, bool press, bool hold, float deltaTime, engine::Vec3 pos, engine::Vec3 euler);
};

/// The player's pick: the gun of `equipped`, else the default weapon's gun, else the first live
/// gun (logging "RefreshGun: no gun for <id>"); null only when `guns` holds no live gun.
BaseGun* FindGun(std::span<const engine::Handle<BaseGun>> guns, ItemID equipped);

}  // namespace slowshot
