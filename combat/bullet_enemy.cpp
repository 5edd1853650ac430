/*
 * Spawns an enemy bullet's impact effect where a short ray along its up axis meets a target,
 * facing back along that axis.
 */
#include "combat/base_bullet.h"
#include "common/str_tag.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace slowshot {

bool BulletEnemy::OnContactCollider(engine::Collider2D& collider) {
    if (fxParticleExplosion.empty()) return false;
    if (collider.gameObject().CompareTag(StrTag::Player) && Damage() == 0) return false;
    const engine::Vec2 up = transform().up();
    const engine::Vec3 pos = transform().position();
    // The ray runs from 3 units behind the bullet to 2 ahead, so a surface it has already entered
    // is still found.
    engine::RaycastHit2D impact =
        engine::PhysicsWorld::Get().Raycast(pos.xy() - up * 3.0f, up, 5.0f, maskTarget, true);
    if (impact)
        if (IEffects* fx = effects())
            fx->CreateFxParticle(fxParticleExplosion, engine::Vec3{impact.point, pos.z}, -up);
    return false;
}

}  // namespace slowshot
