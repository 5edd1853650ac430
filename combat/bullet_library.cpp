/*
 * Lays out the scene's bullet templates from a fixed table and looks them up by name. When the
 * library wakes with no entries, it builds one shared stuck arrow, then turns each table row into
 * an inactive object: body, trigger and, for all but lightning, a sprite, followed by the bullet
 * component its kind needs and the settings common to every kind. Each result is filed under its
 * row's name, which Find later matches exactly. Player templates keep a pointer to the stuck
 * arrow, so it has to exist before they are built.
 */
#include "combat/bullet_library.h"

#include <algorithm>
#include <array>

#include "combat/base_bullet.h"
#include "combat/bullet_sprite.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "fx/auto_hide.h"

namespace slowshot {
namespace {

// Trap bolts fly like enemy fire but on the player's side: they hit enemies, never the player.
enum class Kind { Player, Enemy, Trap, Lightning };

// One row per template; `name` serves both as the object's name and as the key Find looks up.
struct ShippedBullet {
    const char* name;
    Kind kind;
    ItemID id;  // the first weapon that fires it: unique per kind
    float coolDown;
    // World units: the trigger's radius and, for player bullets, how far the outer rays sit from
    // the centre.
    float radius;
    const char* impact;  // effect template name, or ""
};

// Player arrows fly 38 units/s at most, so a 1.5 s life crosses any screen.
constexpr std::array<ShippedBullet, 22> kShipped{{
    {"Bullets/Arrow", Kind::Player, ItemID::WEAPON_SINGLE_STEEL_BOW, 1.5f, 0.1f, ""},
    {"Bullets/ArrowBlue", Kind::Player, ItemID::WEAPON_SINGLE_BLUE_SKY_BOW, 1.5f, 0.1f, ""},
    {"Bullets/ArrowPearl", Kind::Player, ItemID::WEAPON_SINGLE_PEARL_EYE, 1.5f, 0.1f, ""},
    {"Bullets/ArrowCrystal", Kind::Player, ItemID::WEAPON_BURST_GIANT_CRYSTAL, 1.5f, 0.1f, ""},
    {"Bullets/ArrowFire", Kind::Player, ItemID::WEAPON_BURST_DRAGON_BREATH, 1.5f, 0.1f, "fxExplosionSmall"},
    {"Bullets/ArrowBone", Kind::Player, ItemID::WEAPON_BURST_BONE_MONARCH, 1.5f, 0.1f, ""},
    {"Bullets/ArrowLeaf", Kind::Player, ItemID::WEAPON_BURST_GOLDEN_GREEN, 1.5f, 0.1f, ""},
    {"Bullets/Bolt", Kind::Player, ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST, 1.5f, 0.08f, ""},
    {"Bullets/BoltDemon", Kind::Player, ItemID::WEAPON_AUTOMATIC_DEMON_KING, 1.5f, 0.08f, "fxExplosionSmall"},
    {"Bullets/ArrowSuper", Kind::Player, ItemID::WEAPON_SUPER_1, 1.5f, 0.12f, "fxExplosionSmall"},
    {"Bullets/ArrowUltimate", Kind::Player, ItemID::WEAPON_ULTIMATE_1, 1.5f, 0.14f, "fxExplosionBig"},
    {"Bullets/EnemyArrow", Kind::Enemy, ItemID::WEAPON_ENEMY, 3.0f, 0.1f, ""},
    {"Bullets/EnemyLightning", Kind::Lightning, ItemID::WEAPON_ENEMY_LIGHTNING, 1.0f, 0.1f, ""},
    {"Bullets/EnemyOrb", Kind::Enemy, ItemID::WEAPON_ENEMY_GOBLIN, 3.0f, 0.15f, "fxExplosionSmall"},
    {"Bullets/EnemyWeb", Kind::Enemy, ItemID::WEAPON_ENEMY_SPIDER, 3.0f, 0.15f, ""},
    {"Bullets/EnemyShuriken", Kind::Enemy, ItemID::WEAPON_ENEMY_NINJA, 3.0f, 0.1f, ""},
    {"Bullets/TrapBolt", Kind::Trap, ItemID::WEAPON_TRAP_BOW, 3.0f, 0.1f, ""},
    {"Bullets/BossArrow", Kind::Enemy, ItemID::WEAPON_BOSS_1_1, 3.0f, 0.12f, ""},
    {"Bullets/BossLaser", Kind::Enemy, ItemID::WEAPON_BOSS_2_A, 3.0f, 0.12f, ""},
    {"Bullets/BossFang", Kind::Enemy, ItemID::WEAPON_BOSS_3_A, 3.0f, 0.12f, ""},
    {"Bullets/BossFireball", Kind::Enemy, ItemID::WEAPON_BOSS_5_A, 3.0f, 0.2f, "fxExplosionBig"},
    {"Bullets/BossStone", Kind::Enemy, ItemID::WEAPON_BOSS_FLYING_STONE, 3.0f, 0.25f, ""},
}};

/// Who a kind's hits come from: a loss names it.
AttackSource SourceOf(Kind kind) {
    switch (kind) {
        case Kind::Player:
            return AttackSource::Player;
        case Kind::Trap:
            return AttackSource::Trap;
        case Kind::Lightning:
            return AttackSource::Lightning;
        case Kind::Enemy:
            break;
    }
    return AttackSource::Enemy;
}

uint16_t Mask(std::initializer_list<std::string_view> names) { return engine::Layers::GetMask(names); }

// Arrows left stuck in bodies stay a moment, then fade and go, so a long fight leaves no forest.
constexpr float kStuckArrowDelay = 1.0f;
constexpr float kStuckArrowSeconds = 2.0f;

/// The arrow a player bullet leaves in a body it hits: its shaft behind the point of impact.
engine::GameObject& BuildStuckArrow(engine::Transform& parent) {
    engine::GameObject& go = engine::GameObject::Create("Bullets/StuckArrow", &parent);
    go.SetActive(false);
    engine::Shape shaft;
    shaft.kind = engine::Shape::Kind::Line;
    // The origin is the point of impact: 0.45 units of shaft trail behind it and 0.05 reach past
    // it into the body.
    shaft.points = {{0.0f, -0.45f}, {0.0f, 0.05f}};
    shaft.width = 0.045f;
    shaft.color = {235, 225, 200, 255};
    auto& picture = go.AddComponent<engine::SpriteRenderer>(std::vector<engine::Shape>{
        shaft,
        engine::Shape::MakePolygon({{-0.06f, -0.45f}, {0.06f, -0.45f}, {0.0f, -0.33f}}, {200, 60, 50, 255})});
    picture.order = 30;
    auto& hide = go.AddComponent<AutoHide>();
    hide.delayAlpha = kStuckArrowDelay;
    hide.timeHide = kStuckArrowSeconds;
    return go;
}

BaseBullet& Build(const ShippedBullet& def, engine::Transform& parent, engine::GameObject& stuckArrow) {
    engine::GameObject& go = engine::GameObject::Create(def.name, &parent);
    go.SetActive(false);
    // `player` picks the component and colours, `playerSide` the layer. A trap bolt is the case
    // that splits them: it has the player bullets' layer but BulletEnemy and the enemy colour.
    const bool player = def.kind == Kind::Player;
    const bool playerSide = player || def.kind == Kind::Trap;
    go.SetLayer(engine::Layers::NameToLayer(playerSide ? StrLayer::Bullet_Player : StrLayer::Bullet_Enemy));
    // A trigger carrier moved by code: dynamic, no gravity, so it meets static ground and zones.
    auto& body = go.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    body.SetGravityScale(0.0f);
    auto& collider = go.AddComponent<engine::CircleCollider2D>(def.radius);
    collider.SetIsTrigger(true);
    if (def.kind != Kind::Lightning)
        go.AddComponent<BulletSprite>(
            player ? engine::Color{235, 225, 200, 255} : engine::Color{230, 90, 70, 255},
            player ? 0.7f : 0.5f);

    // Each branch below assigns it, so the dereferences at the end are valid. The last branch
    // takes whatever is not player, enemy or trap, so a newly added kind would be built as
    // lightning.
    BaseBullet* bullet = nullptr;
    if (player) {
        auto& b = go.AddComponent<BulletPlayer>();
        b.fxParticleExplosion = def.impact;
        b.checkTarget = true;
        b.maskIris = Mask({StrLayer::Iris});
        b.maskTarget = Mask({StrLayer::Enemy, StrLayer::Default});
        // Left edge, centre and right edge of the trigger, so the rays span its full width: radius
        // 0.1 gives x = -0.1, 0 and 0.1.
        b.tfLocalRays = {{-def.radius, 0.0f}, {0.0f, 0.0f}, {def.radius, 0.0f}};
        b.objClone = &stuckArrow;
        bullet = &b;
    } else if (def.kind == Kind::Enemy || def.kind == Kind::Trap) {
        auto& b = go.AddComponent<BulletEnemy>();
        b.fxParticleExplosion = def.impact;
        // Default is in both masks; only the side differs, which keeps the player's layer out of a
        // trap bolt's targets.
        b.maskTarget = Mask({def.kind == Kind::Trap ? StrLayer::Enemy : StrLayer::Player, StrLayer::Default});
        bullet = &b;
    } else {
        auto& b = go.AddComponent<BulletLightningBoss>();
        // Init casts against this mask to find where the bolt ends. The player is reached through
        // Contact instead, so the Player layer is not needed here.
        b.maskTarget = Mask({StrLayer::Default});
        go.AddComponent<LightningBoltRenderer>();
        bullet = &b;
    }
    bullet->attackParams.source = SourceOf(def.kind);
    bullet->id = def.id;
    bullet->coolDown = def.coolDown;
    bullet->rayDistance = 60.0f;
    return *bullet;
}

}  // namespace

// A single template added before waking is enough to keep the whole shipped set out; the two are
// not merged.
void BulletLibrary::Awake() {
    if (entries_.empty()) MakeShippedBullets();
}

// Scans in insertion order, case-sensitive; Add keeps names unique, so the first match is the only
// one.
const BaseBullet* BulletLibrary::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.bullet.Get();
    return nullptr;
}

void BulletLibrary::Add(std::string name, BaseBullet& bullet) {
    for (Entry& e : entries_)
        if (e.name == name) {
            // Only the handle is repointed: the bullet that held the name before is not destroyed
            // here.
            e.bullet = &bullet;
            return;
        }
    entries_.push_back({std::move(name), &bullet});
}

void BulletLibrary::MakeShippedBullets() {
    engine::GameObject& stuckArrow = BuildStuckArrow(transform());
    for (const ShippedBullet& def : kShipped) Add(def.name, Build(def, transform(), stuckArrow));
}

// The views point at the table's string literals, so they stay valid after the returned vector is
// gone. Templates put in through Add are not listed.
std::vector<std::string_view> BulletLibrary::ShippedNames() {
    std::vector<std::string_view> names;
    for (const ShippedBullet& def : kShipped) names.emplace_back(def.name);
    return names;
}

}  // namespace slowshot
