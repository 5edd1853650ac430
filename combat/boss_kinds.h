#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/json.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace slowshot {

class BossBase;
struct GunDataManager;

/// The fields every boss map entry shares ("type": "boss"), read and checked at load.
struct BossConfig {
    /// Which boss: a registered kind ("gunman").
    std::string kind;
    int health = 100;
    bool flip = false;
    int delayFire = 1;
    float smoothTime = 0.3f;
    /// None: the kind's weapon.
    ItemID gun = ItemID::None;
    /// Empty: the kind's sound.
    std::string shootSound;
    /// Height of the head reference above the boss's origin; the head bone's when absent.
    std::optional<float> headHeight;
    /// The whole entry, for the kind's own fields.
    engine::JsonValue raw;
};

/// One boss: what its map entries may add to the shared fields, and how it is built.
struct BossKind {
    std::string kind;
    /// Its weapon and shot sound when the entry names none.
    ItemID defaultGun = ItemID::None;
    std::string defaultShootSound;
    /// The entry fields of its own (the others are warned of).
    std::vector<std::string> ownFields;
    /// Checks its own fields of `raw` through `r` (may be empty: none).
    std::function<void(engine::JsonReader& r, const engine::JsonValue& raw)> validate;
    /// Builds it named `name` under `parent` at `localPosition`, not yet started. The entry was
    /// validated: a bad own field is read as its default.
    std::function<BossBase&(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                            const BossConfig& config, const GunDataManager* catalogue)>
        create;
    /// Its attack states run 0 .. stateCount - 1 ("boss.state:N" may name them).
    int stateCount = 0;
};

/// The process-wide registry of boss kinds; RegisterBossKinds fills it with the game's.
class BossKinds {
public:
    static void Register(BossKind kind);
    static const BossKind* Find(std::string_view kind);
    /// Every registered kind, sorted.
    static std::vector<std::string> Names();
};

/// Registers every boss of the game (one line per boss).
void RegisterBossKinds();

}  // namespace slowshot
