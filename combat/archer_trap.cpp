/*
 * Builds and runs a trap that follows a target with its aim and fires when it is hit. Create
 * assembles the object and its children, and Init puts it into the idle state, again on Reborn.
 * OnUpdate moves the aim bone to the target, and a listener on the skeleton swings the pivot after
 * it. Contact only starts the Shoot animation; the bullet is created in OnEvent, when that
 * animation raises its event.
 */
#include "combat/archer_trap.h"

#include <cmath>

#include "combat/attack_params.h"
#include "combat/character_trigger.h"
#include "combat/prop_skeleton.h"
#include "combat/prop_support.h"
#include "combat/skeleton_names.h"
#include "common/str_layer.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "level/camera_manager.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::trap;
constexpr engine::Vec2 kZoneSize{1.1f, 1.2f};
constexpr engine::Vec2 kZoneOffset{0.2f, 0.0f};
constexpr engine::Vec2 kLightAt{0.0f, 0.15f};
constexpr float kLightRadius = 0.07f;
constexpr engine::Color kIdleLight{96, 224, 96, 255};
constexpr engine::Color kHitLight{230, 50, 40, 255};

std::vector<engine::Shape> Light(engine::Color color) {
    // The dark circle has radius 0.07 * 1.4 = 0.098, which leaves a rim of 0.028 around the
    // coloured one.
    return {engine::Shape::MakeCircle(kLightAt, kLightRadius * 1.4f, engine::Color{40, 40, 40, 255}),
            engine::Shape::MakeCircle(kLightAt, kLightRadius, color)};
}

}  // namespace

ArcherTrap& ArcherTrap::Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                               ItemID gunId, bool flip) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    o.transform().SetLocalPosition(engine::Vec3{localPosition, 0.0f});
    auto& skeleton = AddCharacterSkeleton(o, names::kFile, skeleton_names::kBoneBody);
    auto& gun = o.AddComponent<SingleGun>();
    gun.gunId = gunId;
    ArcherTrap& trap = o.AddComponent<ArcherTrap>();
    LoadAnimAssets(trap, skeleton, names::kFile);
    trap.flip = flip;
    trap.gun = &gun;
    trap.strBoneTargetFollow = std::string(names::kBoneTarget);
    trap.strBoneBullet = std::string(names::kBoneBullet);
    trap.strBonePivot = std::string(names::kBonePivot);
    trap.idleSprite = Light(kIdleLight);
    trap.hitSprite = Light(kHitLight);

    engine::GameObject& light = engine::GameObject::Create("Status", &o.transform());
    auto& lamp = light.AddComponent<engine::SpriteRenderer>(trap.idleSprite);
    lamp.order = 5;
    trap.statusRenderer = &lamp;

    engine::GameObject& zone = engine::GameObject::Create("HitZone", &o.transform());
    // The layer is set on the child, so only the hit zone is on the enemy layer through this call.
    zone.SetLayer(engine::Layers::NameToLayer(StrLayer::Enemy));
    auto& box = zone.AddComponent<engine::BoxCollider2D>(kZoneSize);
    // A flipped trap mirrors the zone: x goes from 0.2 to -0.2.
    box.SetOffset(flip ? engine::Vec2{-kZoneOffset.x, kZoneOffset.y} : kZoneOffset);
    box.SetIsTrigger(true);
    auto& trigger = zone.AddComponent<CharacterTrigger>();
    // Trap and trigger point at each other, so what reaches the child zone can be handed to the
    // trap.
    trigger.character = &trap;
    trigger.raycastTrigger = true;
    trap.characterTrigger = &trigger;
    return trap;
}

void ArcherTrap::Init() {
    Character::Init();
    SetAllEmpty(0.0f);
    if (BaseGun* g = gun.Get()) g->Init();
    SetFlip(flip);
    PlayAnim(static_cast<int>(State::Idle), 0, true);
    SetStatus(idleSprite);
    // Init runs again on every revive; the stored id keeps a second listener from being added.
    if (engine::SkeletonAnimation* s = skeletonAnimation.Get(); s && posedListener_ == 0) {
        // The listener holds a handle, not a raw this, so a call after the trap is gone finds null
        // and does nothing.
        const engine::Handle<ArcherTrap> self(this);
        posedListener_ = s->AddPosedListener([self](engine::SkeletonComponent&) {
            if (ArcherTrap* t = self.Get()) t->AimPivot();
        });
    }
    RefreshBulletPos();
    if (IGameManager* gm = gameManager()) gm->UpdateList(this);
}

void ArcherTrap::SetStatus(const std::vector<engine::Shape>& look) {
    if (engine::SpriteRenderer* r = statusRenderer.Get()) r->shapes = look;
}

void ArcherTrap::AimPivot() {
    engine::Bone* pivot = FindBone(strBonePivot);
    const engine::Bone* target = FindBone(strBoneTargetFollow);
    if (!pivot || !target) return;
    const engine::Vec2 d = target->skeletonPosition() - pivot->skeletonPosition();
    // With both bones on one point there is no direction, and atan2 would give 0 and snap the
    // pivot there.
    if (d.x == 0.0f && d.y == 0.0f) return;
    // A target one unit right and one up gives 45 degrees.
    pivot->SetSkeletonRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
}

void ArcherTrap::RefreshBulletPos() {
    // If the bone is not found, bulletPos keeps its last value.
    if (auto at = FindBoneWorldPosition(strBoneBullet)) bulletPos = *at;
}

void ArcherTrap::OnUpdate() {
    if (!isInit_ || !IsVisible()) return;
    const engine::GameObject* target = objTarget.Get();
    engine::Bone* aim = FindBone(strBoneTargetFollow);
    if (target && aim && skeletonAnimation)
        aim->SetWorldPosition(skeletonAnimation->transform(), target->transform().position().xy());
    RefreshBulletPos();
}

void ArcherTrap::Contact(const AttackParams&) {
    // The isDie_ test makes later hits do nothing, so one life gives one shot.
    if (!isInit_ || isDie_ || !IsVisible()) return;
    SetDie();
    PlayAnim(static_cast<int>(State::Shoot), 0, false);
    SetStatus(hitSprite);
}

void ArcherTrap::OnEvent(engine::TrackEntry&, const engine::Event& e) {
    if (e.name != names::kEventBoltLeaves) return;
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    // Taken again here so the bolt starts from the bone's place at the event, not at the last
    // update.
    RefreshBulletPos();
    BaseGun* g = gun.Get();
    const engine::GameObject* target = objTarget.Get();
    if (!g || !target) return;
    // Aims at where the target is now, not where it was when the trap was hit.
    const engine::Vec2 direct = target->transform().position().xy() - bulletPos.xy();
    g->CreateBullet(bulletPos, EulerFromDirection(direct));
}

void ArcherTrap::RaycastIn() {
    // Init does not reset isShowTut, so a revive does not bring the tutorial back.
    if (isShowTut || services().user().level() != kTutorialLevel) return;
    isShowTut = true;
    if (IHud* h = hud()) h->OnShowTutorial(TutorialHint::ArcherTrap);
}

void ArcherTrap::RaycastOut() { PassRaycastOut(characters); }

void ArcherTrap::RaycastLock(engine::Vec2 pos) { PassRaycastLock(characters, pos); }

// The given position is ignored; the trap restarts where it stands.
void ArcherTrap::Reborn(engine::Vec3) { Init(); }

}  // namespace slowshot
