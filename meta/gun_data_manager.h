#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/assets.h"
#include "meta/config_reader.h"
#include "meta/item_counts.h"
#include "meta/item_icon.h"

namespace slowshot {

struct SpriteManager;

/// The weapon groups; EnemyBow and BossBow hold the weapons of enemies, traps and bosses, which
/// the player never owns.
enum class WeaponGroupID : int32_t {
    Simple = 0,
    Power = 1,
    Legendary = 2,
    Super = 3,
    Ultimate = 4,
    Base = 5,
    EnemyBow = 6,
    BossBow = 7,
};

/// How a weapon fires: tap for SINGLE and BURST, hold for AUTOMATIC.
enum class EGunType : int32_t {
    SINGLE = 0,
    BURST = 1,
    AUTOMATIC = 2,
};

std::span<const EnumName<WeaponGroupID>> WeaponGroupIDNames();
std::span<const EnumName<EGunType>> EGunTypeNames();
/// The member name ("SINGLE"), shown as the bullet type on the weapon screen.
std::string_view EGunTypeName(EGunType type);

/// One weapon record.
struct GunData {
    std::string name;
    /// The group that lists the record (set at load).
    WeaponGroupID groupID = WeaponGroupID::Simple;
    ItemID id = ItemID::None;
    /// The bullet template the weapon fires, by name.
    std::string bullet;
    EGunType typeBullet = EGunType::SINGLE;
    float speed = 0.0f;               ///< bullet speed, world units per second
    int32_t damage = 0;               ///< damage per bullet
    int32_t bulletPerShot = 1;        ///< bullets per trigger pull
    float timeNextBullet = 0.0f;      ///< seconds between the bullets of one pull
    float timeNextShot = 0.0f;        ///< seconds between pulls
    int32_t maxCapacity = 1;          ///< magazine size
    ItemID priceItem = ItemID::COIN;  ///< COIN or GEM
    int32_t price = 0;

    /// The weapon's picture, or null.
    const ItemIcon* icon(const SpriteManager& sprites) const;
};

/// A group of weapons, in display order.
struct WeaponGroup {
    using WeaponGroupID = slowshot::WeaponGroupID;

    std::string name;
    WeaponGroupID groupID = WeaponGroupID::Simple;
    std::vector<GunData> weaponDataCollection;
};

/// The weapon catalogue ("ConfigData/WeaponConfig"): every weapon record and the group lists that
/// offers, shops and spins draw from. Ownership questions read counts through `IItemCounts`.
struct GunDataManager {
    /// Groups the end-of-level shops draw free and cheap weapons from.
    std::vector<WeaponGroupID> freeGroupIDs;
    /// Groups of the dearer weapon of the weapon shop and of the coin spin.
    std::vector<WeaponGroupID> buyCoinGroupIDs;
    /// Groups of the gem spin.
    std::vector<WeaponGroupID> spinGemGroupIDs;
    /// Weapons never offered. The weapon shop appends its picks for the rest of the run.
    std::vector<ItemID> ignoreItems;
    /// One group per WeaponGroupID, each at the position equal to its id.
    std::vector<WeaponGroup> weaponGroups;

    /// The first record with that id (groups in order, then records in order), or null.
    const GunData* Find(ItemID id) const;
    /// The position of the first group that lists the weapon; 0 when none does.
    int32_t GetWeaponType(ItemID id) const;
    /// The group with that id, or null.
    const WeaponGroup* GetGroup(WeaponGroupID id) const;

    /// The owned weapons of the group at `groupPosition`, in group order; empty for an unknown position.
    std::vector<GunData> GetOwnedGuns(int32_t groupPosition, IItemCounts& counts) const;
    /// The owned weapons of every group but EnemyBow and BossBow, groups in order.
    std::vector<GunData> GetOwnedGuns(IItemCounts& counts) const;
    /// The weapons of `groups` (in that order) that are not owned, less those in `ignore`; nothing,
    /// never an empty list, when none is left. Logs "Da co du het free gun" when the groups hold no
    /// unowned weapon at all.
    std::optional<std::vector<GunData>> GetNotOwnedWeapons(std::span<const WeaponGroupID> groups,
                                                           std::span<const ItemID> ignore,
                                                           IItemCounts& counts) const;
    /// A uniformly random one of GetNotOwnedWeapons (drawn through engine::Random), or nothing.
    std::optional<GunData> GetRandomNotOwnedWeapon(std::span<const WeaponGroupID> groups,
                                                   std::span<const ItemID> ignore, IItemCounts& counts) const;

    // The same questions about the live profile (ProfileItemCounts).
    std::vector<GunData> GetOwnedGuns(int32_t groupPosition) const;
    std::vector<GunData> GetOwnedGuns() const;
    std::optional<std::vector<GunData>> GetNotOwnedWeapons(std::span<const WeaponGroupID> groups,
                                                           std::span<const ItemID> ignore) const;
    std::optional<GunData> GetRandomNotOwnedWeapon(std::span<const WeaponGroupID> groups,
                                                   std::span<const ItemID> ignore) const;

    /// Reads and checks the asset: every group at its position, every id a weapon listed once,
    /// prices in COIN or GEM, numbers in range, group and ignore lists naming what the asset holds.
    static engine::LoadResult<GunDataManager> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
