#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace slowshot {

/// The effects gameplay asks for (`FxManager`). Positions are world positions; `direction` becomes
/// the effect's up axis. Calls that return the effect's object return null when none was spawned.
class IEffects {
public:
    virtual ~IEffects() = default;

    // Bullets.
    virtual engine::GameObject* CreateBlood(engine::Vec3 pos, engine::Vec2 direction) = 0;
    /// The dust of a bullet hitting the ground, tinted `color`.
    virtual engine::GameObject* CreateFxGround(engine::Vec3 pos, engine::Vec2 direction,
                                               engine::Color color) = 0;
    virtual engine::GameObject* CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy) = 0;
    /// A particle template a bullet brings, by its name in the effect templates.
    virtual engine::GameObject* CreateFxParticle(std::string_view templateName, engine::Vec3 pos,
                                                 engine::Vec2 direction) = 0;

    // Enemies and props.
    /// The "head shot" burst where a head was hit.
    virtual void CreateFxHeadShot(engine::Vec3 pos) = 0;
    /// The flash where a revived enemy stands up again.
    virtual void CreateFxEnemyReborn(engine::Vec3 pos) = 0;
    virtual void CreateFxBarrelExplosion(engine::Vec3 pos) = 0;

    // The player.
    /// Dust under the feet.
    virtual void CreateFxSmoke(engine::Vec3 pos) = 0;
    /// The "no ammo" text at the muzzle.
    virtual void CreateFxNoAmmo(engine::Vec3 pos) = 0;
    /// The flash where a revived player lands.
    virtual void CreateFxPlayerReborn(engine::Vec3 pos) = 0;
};

}  // namespace slowshot
