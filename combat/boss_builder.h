#pragma once

#include <string>
#include <string_view>

#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace slowshot {

struct GunDataManager;

/// What a boss's body is made of: its skeleton and the bones its base looks up.
struct BossBody {
    /// Asset path of the skeleton ("Skeletons/boss"); its animation list and ragdoll beside it.
    std::string_view skeletonFile;
    std::string_view boneAim;
    std::string_view boneBullet;
    std::string_view boneHead;
    /// The bone the body zone and the ragdoll's body launch start from.
    std::string_view boneBody;
    /// Slot of a weapon that falls off when it dies (drawn by its own object); empty: none.
    std::string_view bowSlot;
};

/// Fills `boss` (just added to its own object) with what every boss is built from: the skeleton
/// and its animation list in a "Content" child, the ragdoll, the weapon the catalogue's record
/// asks for, the head reference, a head zone and a body zone, the falling weapon, and the shared
/// fields of `config` (`kind` supplies the defaults of weapon and sound).
void AssembleBoss(BossBase& boss, const BossBody& body, const BossKind& kind, const BossConfig& config,
                  const GunDataManager* catalogue);

/// A boss of class T named `name` under `parent` at `localPosition`, assembled, not yet started.
template <class T>
T& CreateBoss(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
              const BossBody& body, const BossKind& kind, const BossConfig& config,
              const GunDataManager* catalogue) {
    engine::GameObject& root = engine::GameObject::Create(name, parent);
    root.transform().SetLocalPosition({localPosition, 0.0f});
    // First on its object: the map takes the first update component as its boss.
    T& boss = root.AddComponent<T>();
    AssembleBoss(boss, body, kind, config, catalogue);
    return boss;
}

}  // namespace slowshot
