#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/character.h"
#include "combat/lightning_bolt_renderer.h"
#include "common/i_rebornable.h"
#include "common/item_id.h"
#include "common/pool_manager.h"
#include "common/update_mono_beha.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "level/camera_manager.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace slowshot {

/// A pooled arrow or projectile: flies along its up axis at a fixed speed for a fixed lifetime
/// (scaled time), hands its AttackParams to every hittable collider it passes through without
/// stopping, and goes back to its pool when its time is up.
///
/// With checkTarget, launching casts rays along the whole path (through one mirror bounce) and
/// locks every target on it, so those enemies hold their fire.
///
/// Pool -> Init (in flight, in the update list) -> lifetime over or a revive -> OnHide -> the
/// gun's callback takes it out of the update list and stores it.
class BaseBullet : public UpdateMonoBeha,
                   public IPoolable,
                   public IRebornable,
                   public engine::IContactListener2D {
public:
    using OnHideCallback = std::function<void(BaseBullet&)>;

    // --- scene data
    /// The bullet kind; the pool hands a stored bullet out again only for a template of the same
    /// class and id, so different kinds need different ids.
    ItemID id = ItemID::None;
    /// Lifetime, scaled seconds.
    float coolDown = 1.0f;
    /// Cast look-ahead rays at launch and lock what they cross.
    bool checkTarget = false;
    /// Mirror surfaces that turn look-ahead rays and player bullets (category bits).
    uint16_t maskIris = 0;
    /// Layers of hittable targets (category bits).
    uint16_t maskTarget = 0;
    /// Length of each look-ahead ray, world units.
    float rayDistance = 30.0f;
    /// Origins of the look-ahead rays in the bullet's local space, spread across its width.
    std::vector<engine::Vec2> tfLocalRays{{0.0f, 0.0f}};

    // --- state
    /// What every contact delivers; `damage` is set at Init, `direct` and `local` at each contact.
    AttackParams attackParams;

    bool isInit() const { return isInit_; }
    int Damage() const { return attackParams.damage; }
    void SetDamage(int damage) { attackParams.damage = damage; }
    /// World units per second.
    float speed() const { return speed_; }
    /// Scaled seconds of lifetime left.
    float remainingCoolDown() const { return coolDownLeft_; }

    /// Launches from `pos` with rotation `euler` (degrees, z used): stores `onHide`, speed and
    /// damage, resets the lifetime, runs the look-ahead, activates the object. Resets everything
    /// flight changes, so a reused bullet starts clean.
    virtual void Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed, OnHideCallback onHide);
    /// Out of flight: inactive, then the hide callback (once per flight).
    virtual void OnHide();
    /// Whether the contact with `collider` is consumed here and not delivered. False here.
    virtual bool OnContactCollider(engine::Collider2D& collider);

    /// Flight: moves along up by the scaled frame time, counts the lifetime down, hides at 0.
    void OnUpdate() override;
    /// The contact procedure: refine the hit point, OnContactCollider, then the target's
    /// ContactInterface.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A revive recalls every bullet in flight: a frozen bullet would hit the revived player.
    void IReborn(engine::Vec3 rebornPos) override;
    int poolId() const override { return static_cast<int>(id); }
    SLOWSHOT_CLONEABLE(BaseBullet)

protected:
    /// The look-ahead at launch (only with checkTarget).
    void CheckTarget();
    /// Locks (OnRaycastLock) every target with a RaycastInterface along the ray.
    void RayCheck(engine::Vec2 origin, engine::Vec2 direct, float length);
    /// The owner of `collider` up the hierarchy, if any.
    static Character* FindCharacter(const engine::Collider2D& collider);

    bool isInit_ = false;
    float coolDownLeft_ = 0.0f;
    float speed_ = 0.0f;
    OnHideCallback onHide_;

private:
    std::vector<engine::RaycastHit2D> hits_;  // reused by RayCheck
    bool registered_ = false;                 // in the game manager's reborn list
};

// ---------------------------------------------------------------------------------------------
/// The player's arrows: turned by mirrors, blood and a stuck arrow on locked living enemies
/// (head hits only in Head_Shot mode), dust on the ground, a "no" puff on traps.
class BulletPlayer : public BaseBullet {
public:
    /// Template of the arrow left stuck in a body; optional.
    engine::Handle<engine::GameObject> objClone;
    /// Effect template name of the impact burst; empty for none.
    std::string fxParticleExplosion;

    void Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed, OnHideCallback onHide) override;
    bool OnContactCollider(engine::Collider2D& collider) override;
    SLOWSHOT_CLONEABLE(BulletPlayer)

    static constexpr engine::Color kGroundColor{255, 235, 4, 255};
};

// ---------------------------------------------------------------------------------------------
/// Enemy, trap and boss projectiles: an impact burst where they hit.
class BulletEnemy : public BaseBullet {
public:
    /// Effect template name of the impact burst; empty for none.
    std::string fxParticleExplosion;

    bool OnContactCollider(engine::Collider2D& collider) override;
    SLOWSHOT_CLONEABLE(BulletEnemy)
};

// ---------------------------------------------------------------------------------------------
/// A lightning strike at its launch point (for lightning enemies the player's body centre),
/// drawn down to the ground below. Halfway through its duration it hits the player directly when
/// its damage is above 0; it touches nothing else.
class BulletLightningBoss : public BaseBullet {
public:
    // --- the look (scene data)
    int boltCount = 3;
    int generation = 6;
    float duration = 0.6f;
    float delay = 0.0f;
    float chaosFactor = 0.15f;
    float trunkWidth = 0.12f;
    float intensity = 1.0f;
    float glowIntensity = 0.5f;
    float glowWidthMultiplier = 4.0f;
    float forkedness = 0.25f;
    float fadePercent = 0.15f;
    float growthMultiplier = 0.0f;
    /// Not read: bolts always use kEndWidthMultiplier.
    float endWidthMultiplier = 0.5f;
    static constexpr float kEndWidthMultiplier = 2.0f;

    void Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed, OnHideCallback onHide) override;
    /// Hands attackParams to the scene's player when the damage is above 0. The strike has no flight
    /// direction, so the hit points straight down.
    void CheckAttack();
    /// The strike's end: the ground below the launch point, or 25 units down.
    engine::Vec2 endPoint() const { return end_; }
    const LightningBoltRenderer* lightningBoltScript() const { return bolts_.Get(); }
    SLOWSHOT_CLONEABLE(BulletLightningBoss)

    BulletLightningBoss() = default;
    BulletLightningBoss(const BulletLightningBoss& other);

private:
    engine::Routine IECheckAttack(float seconds);
    LightningBoltRenderer& Bolts();

    engine::Handle<LightningBoltRenderer> bolts_;
    engine::Vec2 end_;
    engine::SeededRandomSource random_{1};
};

}  // namespace slowshot
