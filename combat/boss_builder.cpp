/*
 * Builds a boss's body around a BossBase component that already sits on its object. The skeleton
 * and ragdoll go on a "Content" child, and the boss receives pointers to them along with its
 * health, sound and weapon. The skeleton is then measured to place a head reference and two
 * trigger zones, with fallback sizes for when it does not initialise. CreateBoss calls this for a
 * new boss, and the kind's create function sets its own fields afterwards.
 */
#include "combat/boss_builder.h"

#include <algorithm>
#include <cmath>

#include "combat/character_ragdoll.h"
#include "combat/enemy_builder.h"
#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "meta/config_data_manager.h"

namespace slowshot {
namespace {

// Above the enemies, below the effects.
constexpr int kBossSkeletonOrder = 32;

}  // namespace

// A missing animation list or ragdoll definition is logged and the work goes on, so the boss still
// gets its head reference and both zones.
void AssembleBoss(BossBase& boss, const BossBody& body, const BossKind& kind, const BossConfig& config,
                  const GunDataManager* catalogue) {
    if (!catalogue) catalogue = ConfigDataManager::Instance().GetWeaponDataManager();
    engine::GameObject& root = boss.gameObject();
    engine::GameObject& content = engine::GameObject::Create("Content", &root.transform());

    engine::SkeletonDef def;
    def.dataPath = std::string(body.skeletonFile);
    def.sortingOrder = kBossSkeletonOrder;
    auto& skeleton = content.AddComponent<engine::SkeletonAnimation>(def);
    auto& ragdoll = content.AddComponent<engine::SkeletonRagdoll>();
    // The character ragdoll sits on the root but drives the skeleton ragdoll on the child, so the
    // two are joined by pointer.
    auto& raggedy = root.AddComponent<CharacterRagdoll>();
    raggedy.boneHeadName = std::string(body.boneHead);
    raggedy.boneBodyName = std::string(body.boneBody);
    raggedy.ragdoll = &ragdoll;

    boss.skeletonAnimation = &skeleton;
    boss.renderer = &skeleton;
    boss.characterRagdoll = &raggedy;
    boss.tfParentBulletClone = &content;
    boss.strBoneAim = std::string(body.boneAim);
    boss.strBoneBullet = std::string(body.boneBullet);
    boss.strBoneHead = std::string(body.boneHead);
    boss.Health = config.health;
    boss.currentHealth = config.health;
    boss.flip = config.flip;
    boss.delayFire = config.delayFire;
    // The map's sound and weapon win over the kind's defaults. When both weapons are None no gun
    // is added, so firing code has to test boss.gun before using it.
    boss.shootSoundName = config.shootSound.empty() ? kind.defaultShootSound : config.shootSound;
    const ItemID gunId = config.gun == ItemID::None ? kind.defaultGun : config.gun;
    if (gunId != ItemID::None) boss.gun = &AddWeapon(root, gunId, catalogue);

    // A height given by the map is kept. Otherwise the head bone's y replaces this 0 once the
    // skeleton is up, and 0 remains if there is no such bone.
    float headHeight = config.headHeight.value_or(0.0f);
    HeadCircle headCircle;
    engine::Bounds2D bounds;
    if (skeleton.Initialize()) {
        const engine::Skeleton& s = *skeleton.skeleton();
        if (auto list = SkeletonAnimList::Load(body.skeletonFile, s.data()); list.ok())
            boss.animAssets = list.value->AnimAssets();
        else
            engine::Log::Error(list.error);
        if (auto loaded =
                engine::SkeletonRagdollJson::Load(skeleton_names::RagdollPath(body.skeletonFile), s.data());
            loaded.ok())
            ragdoll.SetDef(*loaded.value);
        else
            engine::Log::Error(loaded.error);
        if (!config.headHeight)
            if (const engine::Bone* head = s.FindBone(body.boneHead)) headHeight = head->skeletonPosition().y;
        headCircle = HeadCircleOf(s);
        // The zone follows the head bone's place and turn, not its scale: a boss drawn larger
        // than its rig (a scaled root) gets a head zone of the drawn size.
        if (const engine::Bone* head = s.FindBone(body.boneHead)) {
            // The determinant is the area factor of the bone's transform, so its root is the
            // length factor: a rig drawn at twice its size gives 4, hence 2, and a radius of 0.5
            // becomes 1. The absolute value is needed because a mirrored bone has a negative
            // determinant.
            const float scale = std::sqrt(std::fabs(head->skeletonTransform().Determinant()));
            headCircle.centre = headCircle.centre * scale;
            headCircle.radius *= scale;
        }
        // The body's box: the enemies' measure, which leaves the falling weapon out.
        const EnemyKindInfo measure{
            Enemy::EnemyID::Ground, body.skeletonFile, 0.0f, 0.0f, false, "", {"", ""}};
        bounds = EnemyBodyBounds(s, measure);
    }

    engine::GameObject& head = engine::GameObject::Create("Head", &content.transform());
    head.transform().SetLocalPosition({0.0f, headHeight, 0.0f});
    boss.tfHead = &head;

    CharacterTrigger& headZone = AddHitZone(boss, content.transform(), "HeadZone");
    auto& circle = headZone.gameObject().AddComponent<engine::CircleCollider2D>(headCircle.radius);
    circle.SetOffset(headCircle.centre);
    circle.SetIsTrigger(true);
    CharacterTrigger& bodyZone = AddHitZone(boss, content.transform(), "BodyZone");
    // Without a measured body the box is one unit wide and runs from half a unit below the origin
    // up to the head reference.
    if (bounds.empty) bounds = {{-0.5f, -0.5f}, {0.5f, headHeight}, false};
    // Up to the head reference: what lies above is the head zone's.
    const float top = std::max(bounds.min.y + 0.1f, std::min(bounds.max.y, headHeight));
    // Centred on the origin, so the zone fits the body whichever way it faces; the outer fifth
    // is arms and weapon, not flesh.
    const float halfWidth = std::max(std::fabs(bounds.min.x), std::fabs(bounds.max.x)) * 0.8f;
    // The top is at least 0.1 above the bottom, so the height stays positive even with the head
    // reference at or below the feet. Bounds from (-1, 0) to (2, 3) with the head at 2.4 give a
    // half width of 1.6 and a box 3.2 by 2.4.
    auto& box = bodyZone.gameObject().AddComponent<engine::BoxCollider2D>(
        engine::Vec2{halfWidth * 2.0f, top - bounds.min.y});
    // The offset is the midpoint between bottom and top: for a box from 0 to 2.4 it is 1.2.
    box.SetOffset({0.0f, (top + bounds.min.y) * 0.5f});
    box.SetIsTrigger(true);
    boss.characterTriggers = {&headZone, &bodyZone};
}

}  // namespace slowshot
