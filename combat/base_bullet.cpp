/*
 * Runs one flight of a pooled projectile, from launch to hand-back. Init places the bullet, locks
 * what lies ahead and sets isInit_, the flag that gates the frame step, the contact handling and
 * the revive. OnUpdate moves the bullet and, once the lifetime is spent, calls OnHide, which ends
 * the flight and passes the bullet to the launcher's callback. A contact delivers the hit but does
 * not end the flight here.
 */
#include "combat/base_bullet.h"

#include "combat/character.h"
#include "combat/contact_interface.h"
#include "combat/ray_math.h"
#include "combat/raycast_interface.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace slowshot {

void BaseBullet::Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed, OnHideCallback onHide) {
    onHide_ = std::move(onHide);
    speed_ = speed;
    SetDamage(damage);
    transform().SetPosition(pos);
    transform().SetRotation(euler.z);
    coolDownLeft_ = coolDown;
    // The rays start from the transform, so position and rotation must already be set.
    CheckTarget();
    gameObject().SetActive(true);
    isInit_ = true;
    // A pooled bullet goes through Init many times but joins the reborn list once; without a game
    // manager the next launch tries again.
    if (!registered_) {
        if (IGameManager* gm = scene().gameManager.Get()) {
            gm->RegisterRebornable(InterfaceHandle<IRebornable>(*this));
            registered_ = true;
        }
    }
}

void BaseBullet::OnHide() {
    isInit_ = false;
    gameObject().SetActive(false);
    // Taken out first: one flight hides once, and the callback may hand the bullet out again.
    OnHideCallback done = std::move(onHide_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onHide_ = nullptr;
    if (done) done(*this);
}

bool BaseBullet::OnContactCollider(engine::Collider2D&) { return false; }

void BaseBullet::OnUpdate() {
    if (!isInit_) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    t.SetPosition(engine::Vec3{p.xy() + t.up() * (dt * speed_), p.z});
    coolDownLeft_ -= dt;
    if (coolDownLeft_ <= 0.0f) OnHide();
}

void BaseBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isInit_) return;
    engine::Handle<engine::Collider2D> target(&other);
    attackParams.direct = transform().up();
    attackParams.local = transform().position().xy();
    // The ray starts 2 units back and ends at the bullet: at (0, 10) flying up it runs from (0,
    // 8), and a surface at y = 9.5 gives the hit point (0, 9.5). A miss keeps the bullet's own
    // position.
    engine::RaycastHit2D refine = engine::PhysicsWorld::Get().Raycast(
        attackParams.local - attackParams.direct * 2.0f, attackParams.direct, 2.0f, maskTarget, true);
    if (refine) attackParams.local = refine.point;
    if (OnContactCollider(other)) return;
    if (!target) return;  // the effects above may have removed it
    if (auto* receiver = other.gameObject().GetComponent<ContactInterface>())
        receiver->OnContact(attackParams);
}

void BaseBullet::IReborn(engine::Vec3) {
    if (isInit_) OnHide();
}

void BaseBullet::CheckTarget() {
    if (!checkTarget) return;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const engine::Vec2 u = transform().up();
    for (engine::Vec2 local : tfLocalRays) {
        const engine::Vec2 o = transform().TransformPoint(local);
        engine::RaycastHit2D mirror = world.Raycast(o, u, rayDistance, maskIris, true);
        if (mirror) {
            // With rayDistance 30 and a mirror at 12, this leg is 12 long and the reflected one a
            // full 30.
            RayCheck(o, u, mirror.distance);
            RayCheck(mirror.point, Reflect(u, mirror.normal), rayDistance);
        } else {
            RayCheck(o, u, rayDistance);
        }
    }
}

void BaseBullet::RayCheck(engine::Vec2 origin, engine::Vec2 direct, float length) {
    if (length <= 0.0f) return;
    engine::PhysicsWorld::Get().RaycastAll(origin, direct, length, maskTarget, true, hits_);
    for (const engine::RaycastHit2D& h : hits_) {
        engine::Collider2D* c = h.collider.Get();
        if (!c) continue;
        if (auto* r = c->gameObject().GetComponent<RaycastInterface>()) r->OnRaycastLock(h.point);
    }
}

Character* BaseBullet::FindCharacter(const engine::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<Character>();
}

}  // namespace slowshot
