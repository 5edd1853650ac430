#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "combat/enemy.h"
#include "common/item_id.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"

namespace engine {
class Skeleton;
class Transform;
}  // namespace engine

namespace slowshot {

struct GunDataManager;

/// What a placed enemy is made of: the map entry's fields with their defaults.
struct EnemyConfig {
    Enemy::EnemyID kind = Enemy::EnemyID::Ground;
    Enemy::EFireType fireType = Enemy::EFireType::Normal;
    /// None: the kind's weapon (DefaultEnemyGun).
    ItemID gun = ItemID::None;
    bool flip = false;
    int delayFire = 1;
    float smoothTime = 0.3f;
    bool skipAutoFlip = false;
    /// Empty: the kind's sound (DefaultEnemyShootSound).
    std::string shootSound;
    /// Empty: the default skin.
    std::string skin;
    /// Rope enemies and spiders: the rope is ropeScale × Enemy::rope_length_default long.
    float ropeScale = 1.0f;
    /// Height of the head reference above the enemy's origin; the head bone's when absent.
    std::optional<float> headHeight;
};

/// What each kind is built from. `bottom` and `top` are the heights its drawn body spans above
/// its origin in the setup pose (weapon and rope left out); a head reference must lie between.
struct EnemyKindInfo {
    Enemy::EnemyID kind;
    std::string_view file;
    float bottom;
    float top;
    /// Carries a bow that falls off (on the "cung" bone).
    bool hasBow;
    /// Hangs from a rope or thread, the skeleton's slot `ropeSlot` (drawn by tfRope instead).
    std::string_view ropeSlot;
    /// Skins besides the default one ("" fills the unused places).
    std::array<std::string_view, 2> skins;

    bool HasSkin(std::string_view skin) const;
};

const EnemyKindInfo& EnemyKind(Enemy::EnemyID kind);
/// The weapon a kind carries: Ground WEAPON_ENEMY, Flying WEAPON_ENEMY_GOBLIN, Rope WEAPON_ENEMY_NINJA,
/// Spider WEAPON_ENEMY_SPIDER; WEAPON_ENEMY_LIGHTNING for any lightning caster.
ItemID DefaultEnemyGun(Enemy::EnemyID kind, Enemy::EFireType fireType);
/// The shot's sound: Enemy_Set_Danh for lightning, Enemy_Ban_Sung for the spider's spit,
/// Enemy_Ban_Cung for the archers.
std::string_view DefaultEnemyShootSound(Enemy::EnemyID kind, Enemy::EFireType fireType);

/// The box the kind's drawn body covers in skeleton space, weapon and rope left out (the setup
/// pose when the skeleton has not moved).
engine::Bounds2D EnemyBodyBounds(const engine::Skeleton& skeleton, const EnemyKindInfo& kind);

/// An enemy named `name` under `parent` at `localPosition` (its origin: the feet are half a unit
/// below it; for hanging kinds, where the body hangs): the kind's skeleton and animation list in
/// a "Content" child, its ragdoll, a head zone (first hit zone, following the head bone) and a
/// body zone on the Enemy layer, the head reference, the gun its weapon record asks for (from
/// `catalogue`, the configuration's when null), the bow on its hand bone, and for hanging kinds
/// the rope. Not yet started: the engine starts it before its first frame.
/// The head's circle in the head bone's frame: the head slot's attachment.
struct HeadCircle {
    engine::Vec2 centre;
    float radius = 0.22f;
};
HeadCircle HeadCircleOf(const engine::Skeleton& skeleton);
/// The weapon component its catalogue record asks for (single, burst, automatic) on `o`.
BaseGun& AddWeapon(engine::GameObject& o, ItemID id, const GunDataManager* catalogue);
/// A hit zone named `name` under `parent` on the Enemy layer, forwarding to `character`.
CharacterTrigger& AddHitZone(Character& character, engine::Transform& parent, const char* name);

Enemy& CreateEnemy(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                   const EnemyConfig& config, const GunDataManager* catalogue = nullptr);

}  // namespace slowshot
