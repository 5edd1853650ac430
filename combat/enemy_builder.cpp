/*
 * Assembles a working enemy from a kind's table entry and a config. The root carries the Enemy,
 * its gun and the ragdoll control; a Content child carries the skeleton, bow, rope, head reference
 * and hit zones, so a rope enemy's body can be hidden and slid as one piece. Sizes are measured
 * from the skeleton once it is initialised, with table or default values standing in when it
 * cannot be. The bone names, handles and zone order set here are what Enemy reads later, so
 * changes must be made on both sides.
 */
#include "combat/enemy_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/character_ragdoll.h"
#include "combat/enemy_looks.h"
#include "combat/player.h"
#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/anim/bone.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "level/camera_manager.h"
#include "level/map.h"
#include "meta/config_data_manager.h"
#include "meta/gun_data_manager.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::enemy;
using EnemyID = Enemy::EnemyID;

// Heights measured from the setup poses (the content test keeps them honest).
constexpr std::array<EnemyKindInfo, 4> kKinds{{
    {EnemyID::Ground, names::kFiles[0], -0.5f, 1.46f, true, "", {"ninja", "savage"}},
    {EnemyID::Flying, names::kFiles[1], -0.5f, 1.31f, true, "", {"", ""}},
    {EnemyID::Rope, names::kFiles[2], -0.5f, 1.46f, true, names::kSlotRope, {"", ""}},
    {EnemyID::Spider, names::kFiles[3], -0.19f, 1.11f, false, names::kSlotThread, {"", ""}},
}};

// The bow is drawn one above this at 31 and the rope one below at 29, so the body covers the rope
// and the bow covers the body.
constexpr int kSkeletonOrder = 30;
// The widest body zone: wings and legs stick out further than an arrow should find flesh.
constexpr float kMaxBodyZoneWidth = 0.8f;

// A name missing from the table gives layer 0 without any warning.
int LayerIndex(std::string_view name) {
    for (const LayerEntry& e : kLayerTable)
        if (name == e.name) return e.index;
    return 0;
}

// Walks from the bone up through its parents, so the ancestor itself counts as well as anything
// attached under it.
bool OnBoneOrBelow(const engine::Bone* bone, std::string_view ancestor) {
    for (; bone; bone = bone->parent())
        if (bone->name() == ancestor) return true;
    return false;
}

// Turns the bow drawn in a skeleton slot into an object of its own that can fall. If the slot is
// empty, it logs a warning and leaves the enemy without a bow object.
void AddBow(Enemy& enemy, engine::SkeletonAnimation& skeleton, engine::Transform& parent) {
    engine::Skeleton* s = skeleton.skeleton();
    engine::Slot* slot = s ? s->FindSlot(names::kSlotBow) : nullptr;
    if (!slot || !slot->attachment()) {
        engine::Log::Warning("CreateEnemy: '" + parent.gameObject().name() + "' has no bow in slot \"" +
                             std::string(names::kSlotBow) + "\"");
        return;
    }
    engine::GameObject& bow = engine::GameObject::Create("Bow", &parent);
    bow.SetLayer(LayerIndex(StrLayer::Ragdoll));
    // The bow is a child of the content, not of the bone; this follower is what keeps it in the
    // hand, and Enemy::Start makes it follow once before recording the pose.
    auto& follower = bow.AddComponent<engine::BoneFollower>(std::string(skeleton_names::kBoneBow), true);
    follower.SetSkeleton(&skeleton);
    follower.SetFollowFlip(true);
    auto& look = bow.AddComponent<EnemyAttachmentLook>();
    // Must be read while the slot is still filled: Enemy::Init empties hidden slots, and the shape
    // would be gone.
    look.attachment = *slot->attachment();
    look.order = kSkeletonOrder + 1;
    // Fewer than three points enclose no area, so such a shape does not replace the collider
    // points.
    if (look.attachment.points.size() >= 3) enemy.bowColliderPoints = look.attachment.points;
    enemy.objBow = &bow;
    enemy.bowBoneFollower = &follower;
    // Hides the skeleton's own bow, which would otherwise be drawn a second time.
    enemy.hiddenSlots.emplace_back(names::kSlotBow);
}

// The rope hangs from the skeleton's harness point (the end of its rope bone) up to the top.
void AddRope(Enemy& enemy, const engine::Skeleton& skeleton, const EnemyKindInfo& kind, float ropeScale,
             engine::Transform& content) {
    // A missing slot does not stop the rope: it is then built with the default colour and width
    // and no harness offset taken from a bone.
    const engine::Slot* slot = nullptr;
    for (const engine::Slot& s : skeleton.slots())
        if (s.name() == kind.ropeSlot) slot = &s;
    engine::Vec2 harness;
    EnemyRopeLook look;
    if (slot) {
        const engine::Bone& bone = slot->bone();
        // A bone runs along its own x axis, so (length, 0) is its tip, here turned into skeleton
        // coordinates.
        harness = bone.LocalToSkeleton({bone.data().length, 0.0f});
        if (const engine::Attachment* a = slot->attachment()) {
            look.color = a->color;
            // The shorter side is the rope's thickness: an attachment of 0.1 by 3 gives a width of
            // 0.1.
            look.width = std::min(a->width, a->height);
        }
    }
    engine::GameObject& anchor = engine::GameObject::Create("RopeAnchor", &content);
    anchor.transform().SetLocalPosition({harness, 0.0f});
    // The anchor holds the harness position, leaving the rope's own local position at zero. Enemy
    // pulls the rope up from there and resets it to zero on a revive.
    engine::GameObject& rope = engine::GameObject::Create("Rope", &anchor.transform());
    // Enemy::RopeLength reads this y scale back, so the drawn length and the distance of the rope
    // moves stay equal.
    rope.transform().SetLocalScale({1.0f, ropeScale});
    auto& drawn = rope.AddComponent<EnemyRopeLook>();
    drawn.length = Enemy::rope_length_default;
    drawn.width = look.width;
    drawn.color = look.color;
    drawn.order = kSkeletonOrder - 1;
    enemy.tfRope = &rope;
    enemy.hiddenSlots.emplace_back(kind.ropeSlot);
}

}  // namespace

// The head's circle in the head bone's frame: the head slot's attachment.
HeadCircle HeadCircleOf(const engine::Skeleton& skeleton) {
    HeadCircle out;
    for (const engine::Slot& slot : skeleton.slots()) {
        // The head slot is looked up by the head bone's name, so the two must be named alike in
        // the skeleton. Without a filled one the default circle is returned.
        if (slot.name() != names::kBoneHead || !slot.attachment()) continue;
        const engine::Attachment& a = *slot.attachment();
        if (a.shape == engine::AttachmentShape::Circle) return {a.offset, a.radius};
        // With no outline, half the longer side is used: 0.4 by 0.6 gives a radius of 0.3.
        if (a.points.empty()) return {a.offset, std::max(a.width, a.height) * 0.5f};
        engine::Vec2 sum;
        for (engine::Vec2 p : a.points) sum += p;
        // The centre is the mean of the points and the radius reaches the farthest one, so the
        // circle covers them all. A square with corners at 0.2 either way gives centre (0, 0) and
        // radius about 0.28.
        out.centre = sum / static_cast<float>(a.points.size());
        // Cleared first, or the default radius would act as a minimum in the loop.
        out.radius = 0.0f;
        for (engine::Vec2 p : a.points)
            out.radius = std::max(out.radius, engine::Vec2::Distance(p, out.centre));
        return out;
    }
    return out;
}

// Picks the gun component from the catalogue's bullet type. With no catalogue, or an id it does
// not hold, a single-shot gun is added, still carrying the id and catalogue it was given.
BaseGun& AddWeapon(engine::GameObject& o, ItemID id, const GunDataManager* catalogue) {
    const GunData* record = catalogue ? catalogue->Find(id) : nullptr;
    BaseGun* gun = nullptr;
    switch (record ? record->typeBullet : EGunType::SINGLE) {
        case EGunType::SINGLE:
            gun = &o.AddComponent<SingleGun>();
            break;
        case EGunType::BURST:
            gun = &o.AddComponent<BurstGun>();
            break;
        case EGunType::AUTOMATIC:
            gun = &o.AddComponent<AutomaticGun>();
            break;
    }
    gun->gunId = id;
    gun->catalogue = catalogue;
    return *gun;
}

// Makes the zone's object and links it to its character, but adds no collider; the caller must add
// one with the shape it needs.
CharacterTrigger& AddHitZone(Character& enemy, engine::Transform& parent, const char* name) {
    engine::GameObject& zone = engine::GameObject::Create(name, &parent);
    zone.SetLayer(LayerIndex(StrLayer::Enemy));
    zone.SetTag(StrTag::Enemy);
    auto& trigger = zone.AddComponent<CharacterTrigger>();
    trigger.character = &enemy;
    trigger.raycastTrigger = true;
    return trigger;
}

// An empty skin and "default" are accepted for every kind, even those whose table entry lists no
// skins.
bool EnemyKindInfo::HasSkin(std::string_view skin) const {
    return skin.empty() || skin == "default" || std::find(skins.begin(), skins.end(), skin) != skins.end();
}

// The value is used as an index, so the table must stay in enum order. Anything outside it falls
// back to Ground; -1 becomes a huge unsigned number and is caught by the same test.
const EnemyKindInfo& EnemyKind(EnemyID kind) {
    const auto at = static_cast<size_t>(kind);
    return kKinds[at < kKinds.size() ? at : 0];
}

// The lightning fire type decides before the kind does, so a lightning spider gets the lightning
// weapon.
ItemID DefaultEnemyGun(EnemyID kind, Enemy::EFireType fireType) {
    if (fireType == Enemy::EFireType::Lightning) return ItemID::WEAPON_ENEMY_LIGHTNING;
    switch (kind) {
        case EnemyID::Ground:
            return ItemID::WEAPON_ENEMY;
        case EnemyID::Flying:
            return ItemID::WEAPON_ENEMY_GOBLIN;
        case EnemyID::Rope:
            return ItemID::WEAPON_ENEMY_NINJA;
        case EnemyID::Spider:
            return ItemID::WEAPON_ENEMY_SPIDER;
    }
    return ItemID::WEAPON_ENEMY;
}

std::string_view DefaultEnemyShootSound(EnemyID kind, Enemy::EFireType fireType) {
    if (fireType == Enemy::EFireType::Lightning) return sounds::EnemyLightning;
    return kind == EnemyID::Spider ? sounds::EnemyShootGun : sounds::EnemyShootBow;
}

// Measures the drawn body in skeleton coordinates for the body zone. Rope and bow are left out
// because a hit on them should not count as a hit on flesh. If nothing is measured the bounds stay
// empty, which CreateEnemy checks for.
engine::Bounds2D EnemyBodyBounds(const engine::Skeleton& skeleton, const EnemyKindInfo& kind) {
    engine::Bounds2D bounds;
    for (const engine::Slot* slot : skeleton.drawOrder()) {
        const engine::Attachment* a = slot->attachment();
        if (!a || slot->name() == kind.ropeSlot || OnBoneOrBelow(&slot->bone(), skeleton_names::kBoneBow))
            continue;
        const engine::Affine2& m = slot->bone().skeletonTransform();
        if (a->shape == engine::AttachmentShape::Circle) {
            const engine::Vec2 c = m.Apply(a->offset);
            // Two opposite corners are enough to enclose a circle: centre (0, 1) with radius 0.2
            // adds (-0.2, 0.8) and (0.2, 1.2).
            bounds.Encapsulate(c - engine::Vec2{a->radius, a->radius});
            bounds.Encapsulate(c + engine::Vec2{a->radius, a->radius});
            continue;
        }
        for (engine::Vec2 p : a->points) bounds.Encapsulate(m.Apply(p));
    }
    return bounds;
}

Enemy& CreateEnemy(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                   const EnemyConfig& config, const GunDataManager* catalogue) {
    // Holds the table entry even for an unknown kind, so the rest of the function needs no check
    // of its own.
    const EnemyKindInfo& kind = EnemyKind(config.kind);
    if (!catalogue) catalogue = ConfigDataManager::Instance().GetWeaponDataManager();

    engine::GameObject& root = engine::GameObject::Create(name, parent);
    root.transform().SetLocalPosition({localPosition, 0.0f});
    engine::GameObject& content = engine::GameObject::Create("Content", &root.transform());

    engine::SkeletonDef def;
    def.dataPath = std::string(kind.file);
    def.sortingOrder = kSkeletonOrder;
    // A skin the kind does not have is dropped silently and the skeleton keeps its default look.
    if (kind.HasSkin(config.skin) && config.skin != "default") def.skin = config.skin;
    auto& skeleton = content.AddComponent<engine::SkeletonAnimation>(def);
    auto& ragdoll = content.AddComponent<engine::SkeletonRagdoll>();
    auto& raggedy = root.AddComponent<CharacterRagdoll>();
    raggedy.boneHeadName = std::string(skeleton_names::kBoneBody);
    raggedy.boneBodyName = std::string(skeleton_names::kBoneBody);
    raggedy.ragdoll = &ragdoll;

    Enemy& enemy = root.AddComponent<Enemy>();
    enemy.skeletonAnimation = &skeleton;
    enemy.renderer = &skeleton;
    enemy.characterRagdoll = &raggedy;
    enemy.tfParentBulletClone = &content;
    enemy.enemyID = config.kind;
    enemy.fireType = config.fireType;
    enemy.strBoneAim = std::string(names::kBoneAim);
    enemy.strBoneBullet = std::string(names::kBoneBullet);
    enemy.strBoneHead = std::string(names::kBoneHead);
    enemy.flip = config.flip;
    enemy.delayFire = config.delayFire;
    enemy.smoothTime = config.smoothTime;
    enemy.skipAutoFlip = config.skipAutoFlip;
    enemy.shootSoundName = config.shootSound.empty()
                               ? std::string(DefaultEnemyShootSound(config.kind, config.fireType))
                               : config.shootSound;
    const ItemID gunId =
        config.gun == ItemID::None ? DefaultEnemyGun(config.kind, config.fireType) : config.gun;
    enemy.gun = &AddWeapon(root, gunId, catalogue);

    // Starting values for the case where the skeleton does not load: head reference at the
    // configured height or 0, default head circle, and empty bounds that trigger the fallback box.
    float headHeight = config.headHeight.value_or(0.0f);
    HeadCircle headCircle;
    engine::Bounds2D body;
    // Bones and slots can be measured only after this succeeds. A missing animation list or
    // ragdoll definition is logged and skipped, so the enemy is still built without it.
    if (skeleton.Initialize()) {
        const engine::Skeleton& s = *skeleton.skeleton();
        auto list = SkeletonAnimList::Load(kind.file, s.data());
        if (list.ok())
            enemy.animAssets = list.value->AnimAssets();
        else
            engine::Log::Error(list.error);
        auto loaded = engine::SkeletonRagdollJson::Load(skeleton_names::RagdollPath(kind.file), s.data());
        if (loaded.ok())
            ragdoll.SetDef(*loaded.value);
        else
            engine::Log::Error(loaded.error);
        // A configured height wins, even one of 0; otherwise the head bone's height in the current
        // pose is used.
        if (!config.headHeight)
            if (const engine::Bone* head = s.FindBone(names::kBoneHead))
                headHeight = head->skeletonPosition().y;
        headCircle = HeadCircleOf(s);
        body = EnemyBodyBounds(s, kind);
        if (kind.hasBow) AddBow(enemy, skeleton, content.transform());
        if (!kind.ropeSlot.empty()) AddRope(enemy, s, kind, config.ropeScale, content.transform());
    }
    // Only kinds with a rope or thread get this handle. It makes Enemy::Start hide the body until
    // first seen; for the others it stays empty and the drop-in does nothing.
    if (!kind.ropeSlot.empty()) enemy.tfContent = &content;

    engine::GameObject& head = engine::GameObject::Create("Head", &content.transform());
    head.transform().SetLocalPosition({0.0f, headHeight, 0.0f});
    enemy.tfHead = &head;

    CharacterTrigger& headZone = AddHitZone(enemy, content.transform(), "HeadZone");
    auto& circle = headZone.gameObject().AddComponent<engine::CircleCollider2D>(headCircle.radius);
    // The centre is in the head bone's frame, which fits because Enemy moves this zone onto the
    // head bone as it updates.
    circle.SetOffset(headCircle.centre);
    circle.SetIsTrigger(true);
    CharacterTrigger& bodyZone = AddHitZone(enemy, content.transform(), "BodyZone");
    // For a Ground enemy this fallback runs from -0.5 to 1.46, making a box 0.6 wide and 1.96
    // high, centred at 0.48.
    if (body.empty) body = {{-0.3f, kind.bottom}, {0.3f, kind.top}, false};
    // Centred on the origin, so the zone fits the body whichever way it faces.
    const float halfWidth =
        std::min(std::max(std::fabs(body.min.x), std::fabs(body.max.x)), kMaxBodyZoneWidth * 0.5f);
    // The wider side sets both halves, up to 0.4: bounds from -0.2 to 0.35 give a width of 0.7,
    // while -0.3 to 0.55 is cut to 0.8.
    auto& box = bodyZone.gameObject().AddComponent<engine::BoxCollider2D>(
        engine::Vec2{halfWidth * 2.0f, body.max.y - body.min.y});
    box.SetOffset({0.0f, body.center().y});
    box.SetIsTrigger(true);
    // The head zone must come first: Enemy takes the front entry as the head when it moves the
    // zone and chooses the aim mark.
    enemy.characterTriggers = {&headZone, &bodyZone};
    return enemy;
}

}  // namespace slowshot
