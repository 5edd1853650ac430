/*
 * Keeps the life state, target lock and bow of a body that can be hit. Init makes it alive and
 * unlocked, SetDie only raises the flag, and IReborn filters by position before handing over to
 * Reborn. DropBow trades the bone follower for physics and RestoreBow reverses that, so
 * RecordBowRestorePose has to run before the bow first falls.
 */
#include "combat/character.h"

#include "combat/skeleton_bounds.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tweens.h"
#include "level/camera_manager.h"

namespace slowshot {

void Character::Awake() {
    BaseSkeleton::Awake();
    if (!characterRagdoll) characterRagdoll = GetComponent<CharacterRagdoll>();
}

void Character::Init() {
    BaseSkeleton::Init();
    if (IGameManager* gm = gameManager()) gm->RegisterRebornable(InterfaceHandle<IRebornable>(*this));
    isDie_ = false;
    isInit_ = true;
    isLocked = false;
}

CameraManager* Character::cameraManager() const { return scene().camera.Get(); }

engine::Bounds2D Character::RendererBounds() const {
    const engine::SkeletonComponent* drawn = renderer.Get();
    if (!drawn) drawn = skeletonAnimation.Get();
    engine::Bounds2D bounds = drawn ? SkeletonBounds(*drawn) : engine::Bounds2D{};
    if (bounds.empty) {
        const engine::Vec2 origin = transform().position().xy();
        // Both corners are the same point, yet the box is marked as not empty, so IsVisible still
        // has a place to test.
        bounds = {origin, origin, false};
    }
    return bounds;
}

bool Character::IsVisible() const {
    const CameraManager* camera = cameraManager();
    return camera && camera->IsInView(RendererBounds());
}

void Character::IReborn(engine::Vec3 rebornPos) {
    // A revive at x = 10 skips a character at x = 8 and restores those at 10 or 12.
    if (rebornPos.x > transform().position().x) return;
    Reborn(rebornPos);
}

void Character::SetDie() { isDie_ = true; }

void Character::RaycastLock(engine::Vec2 /*pos*/) {
    // A call made off screen leaves an earlier lock in place.
    if (IsVisible()) isLocked = true;
}

void Character::RecordBowRestorePose() {
    if (const engine::GameObject* bow = objBow.Get()) {
        bowRestoreLocalPosition = bow->transform().localPosition();
        bowRestoreLocalRotation = bow->transform().localRotation();
    }
}

void Character::DropBow() {
    engine::BoneFollower* follower = bowBoneFollower.Get();
    engine::GameObject* bow = objBow.Get();
    // A live bowBody_ means the bow is already down; a second call would add another collider and
    // body.
    if (!follower || !bow || bowBody_) return;
    follower->SetEnabled(false);
    // A glide left over from RestoreBow would go on moving the falling bow and then switch its
    // follower back on.
    bowMove_.Kill();
    bowCollider_ = &bow->AddComponent<engine::PolygonCollider2D>(bowColliderPoints);
    engine::Rigidbody2DDef def;
    def.sleepingAllowed = false;
    def.continuous = false;
    engine::Rigidbody2D& body = bow->AddComponent<engine::Rigidbody2D>(def);
    body.SetVelocity(
        {static_cast<float>(engine::Random::Range(-3, 3)), static_cast<float>(engine::Random::Range(-3, 3))});
    bowBody_ = &body;
}

void Character::RestoreBow() {
    // Disabled first: the bodies leave the world now, not at the end of the frame.
    if (engine::Rigidbody2D* body = bowBody_.Get()) {
        body->SetEnabled(false);
        engine::Destroy(*body);
    }
    if (engine::PolygonCollider2D* collider = bowCollider_.Get()) {
        collider->SetEnabled(false);
        engine::Destroy(*collider);
    }
    // Cleared by hand because destruction may come later, and DropBow refuses to run while
    // bowBody_ is set.
    bowBody_.Reset();
    bowCollider_.Reset();
    bowMove_.Kill();
    engine::GameObject* bow = objBow.Get();
    engine::Handle<engine::BoneFollower> follower = bowBoneFollower;
    if (!bow) {
        if (follower) follower->SetEnabled(true);
        return;
    }
    bow->transform().SetLocalRotation(bowRestoreLocalRotation);
    // The follower stays off until the glide ends, or both would move the bow. The callback holds
    // a handle, so a follower destroyed meanwhile is skipped.
    bowMove_ = engine::Tweens::LocalMove(bow->transform(), bowRestoreLocalPosition, kBowRestoreSeconds)
                   .OnComplete([follower] {
                       if (follower) follower->SetEnabled(true);
                   });
}

}  // namespace slowshot
