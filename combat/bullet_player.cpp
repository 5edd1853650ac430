/*
 * Decides what a player's bullet does to the collider it touched. OnContactCollider works by tag:
 * Iris turns the bullet and returns at once, while the other tags only add effects. An Enemy hit
 * also picks the object that the stuck arrow and the later particle burst are attached to.
 */
#include "combat/base_bullet.h"
#include "combat/ray_math.h"
#include "common/str_tag.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "level/camera_manager.h"

namespace slowshot {

void BulletPlayer::Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed,
                        OnHideCallback onHide) {
    BaseBullet::Init(pos, euler, damage, speed, std::move(onHide));
}

bool BulletPlayer::OnContactCollider(engine::Collider2D& collider) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    engine::GameObject& other = collider.gameObject();
    const engine::Vec2 up = transform().up();
    const engine::Vec3 pos = transform().position();
    IEffects* fx = effects();

    if (other.CompareTag(StrTag::Iris)) {
        // The ray starts 3 units behind the bullet, so it can meet the surface from outside even
        // when the bullet has already entered it; at 10 units long it ends 7 ahead. On a miss the
        // heading stays as it was, and the contact still returns true.
        engine::RaycastHit2D mirror = world.Raycast(pos.xy() - up * 3.0f, up, 10.0f, maskIris, true);
        if (mirror) transform().SetRotation(UpRotation(Reflect(up, mirror.normal)));
        return true;  // a mirror is never damaged
    }
    if (fx && other.CompareTag(StrTag::Ground)) fx->CreateFxGround(pos, up, kGroundColor);
    if (fx && other.CompareTag(StrTag::Trap)) fx->CreateFxNo(pos, false);

    engine::GameObject* cloneParent = nullptr;
    if (other.CompareTag(StrTag::Enemy)) {
        Character* character = FindCharacter(collider);
        const bool headShotMode = services().profile().gameMode() == GameMode::Head_Shot;
        // Set before the lock and life test, so the burst below follows the body even when no
        // blood or stuck arrow is made.
        if (character && character->tfParentBulletClone) cloneParent = character->tfParentBulletClone.Get();
        // In Head_Shot mode a locked, living character hit off the head gets no blood and no
        // arrow.
        if (character && character->isLocked && !character->isDie() &&
            (!headShotMode || character->IsHeadShot(attackParams.local))) {
            if (fx) fx->CreateBlood(engine::Vec3{attackParams.local, pos.z}, attackParams.direct);
            if (objClone && cloneParent) {
                engine::GameObject& stuck =
                    engine::GameObject::Instantiate(*objClone, &cloneParent->transform());
                // World pose is set after parenting, so the arrow stays where it struck and then
                // moves with the body.
                stuck.transform().SetPosition(pos);
                stuck.transform().SetRotation(transform().rotation());
                stuck.SetActive(true);
            }
        }
    }

    if (!fxParticleExplosion.empty()) {
        engine::RaycastHit2D impact = world.Raycast(pos.xy() - up * 3.0f, up, 5.0f, maskTarget, true);
        const CameraManager* camera = scene().camera.Get();
        if (fx && impact && camera && camera->IsInView(impact.point)) {
            engine::GameObject* burst =
                fx->CreateFxParticle(fxParticleExplosion, engine::Vec3{impact.point, pos.z}, -up);
            if (burst && cloneParent) burst->transform().SetParent(&cloneParent->transform(), true);
        }
    }
    return false;
}

}  // namespace slowshot
