/*
 * Loads the weapon catalogue and answers lookups and ownership questions about it. WeaponLayout
 * gives the shared GroupedCatalogue template this asset's key names, record member and per-weapon
 * checks, and the manager's methods forward to that template with weaponGroups. Parse fills the
 * offer lists, the groups and the ignore list through the same template. Ownership is not stored
 * here: it is asked of an IItemCounts on each query, and the overloads without that argument pass
 * ProfileItemCounts::Live().
 */
#include "meta/gun_data_manager.h"

#include "meta/grouped_catalogue.h"
#include "meta/item_id_names.h"
#include "meta/profile_item_counts.h"
#include "meta/sprite_manager.h"

namespace slowshot {
namespace {

// Must hold each WeaponGroupID in value order: the template uses the id as an index into this list
// to name a group in faults, and it requires the asset to hold as many groups as there are entries
// here.
constexpr EnumName<WeaponGroupID> kGroupNameList[] = {
    {WeaponGroupID::Simple, "Simple"},       {WeaponGroupID::Power, "Power"},
    {WeaponGroupID::Legendary, "Legendary"}, {WeaponGroupID::Super, "Super"},
    {WeaponGroupID::Ultimate, "Ultimate"},   {WeaponGroupID::Base, "Base"},
    {WeaponGroupID::EnemyBow, "EnemyBow"},   {WeaponGroupID::BossBow, "BossBow"},
};

constexpr EnumName<EGunType> kGunTypeNames[] = {
    {EGunType::SINGLE, "SINGLE"},
    {EGunType::BURST, "BURST"},
    {EGunType::AUTOMATIC, "AUTOMATIC"},
};
constexpr std::span<const EnumName<EGunType>> kGunTypes{kGunTypeNames};

// A closed list read like an enum, so an ItemID other than these two is refused as a price
// currency.
constexpr EnumName<ItemID> kCurrencyNames[] = {{ItemID::COIN, "COIN"}, {ItemID::GEM, "GEM"}};
constexpr std::span<const EnumName<ItemID>> kCurrencies{kCurrencyNames};

/// The weapon catalogue's spelling for GroupedCatalogue.
struct WeaponLayout {
    using Group = WeaponGroup;
    using Record = GunData;
    using GroupID = WeaponGroupID;
    static constexpr std::span<const EnumName<WeaponGroupID>> kGroupNames{kGroupNameList};
    static constexpr std::string_view kGroupIDType = "WeaponGroupID";
    static constexpr std::string_view kGroupsKey = "weaponGroups";
    static constexpr std::string_view kRecordsKey = "weaponDataCollection";
    static constexpr auto kRecords = &WeaponGroup::weaponDataCollection;
    static constexpr std::string_view kRecordsNoun = "weapons";
    static constexpr std::string_view kNoneLeftLog = "Da co du het free gun";

    /// The weapons of enemies, traps and bosses.
    static bool NeverOwned(WeaponGroupID g) {
        // Used twice by the template: these groups are skipped when owned weapons are gathered
        // across groups, and naming one in an offer list is a load fault.
        return g == WeaponGroupID::EnemyBow || g == WeaponGroupID::BossBow;
    }
    static void ReadRecord(ConfigReader& r, const engine::JsonValue& o, const std::string& path, GunData& g);
};

// Reading goes on after a bad field, so one weapon can raise several faults. Each range check runs
// only if its read succeeded, so a missing or mistyped field is not also judged by its leftover
// default.
void WeaponLayout::ReadRecord(ConfigReader& r, const engine::JsonValue& o, const std::string& path,
                              GunData& g) {
    auto field = [&](std::string_view key) { return ConfigReader::Join(path, key); };
    if (r.ReadItemID(o, path, "id", g.id) && !IsWeaponItem(g.id))
        r.Fail(field("id"), "names '" + std::string(ItemIDName(g.id)) + "', which is no weapon");
    if (r.ReadString(o, path, "bullet", g.bullet) && g.bullet.empty()) r.Fail(field("bullet"), "is empty");
    // Kept for the timeNextShot check below: without a readable type, the AUTOMATIC rule is
    // skipped instead of being applied to an unread value.
    const bool typeRead = r.ReadEnum(o, path, "typeBullet", kGunTypes, "EGunType", g.typeBullet);
    if (r.ReadFloat(o, path, "speed", g.speed) && !(g.speed > 0.0f))
        r.Fail(field("speed"), "must be above 0");
    // Bosses subtract the damage and the player dies from any damage above 0, so 0 would be a dud.
    if (r.ReadInt(o, path, "damage", g.damage) && g.damage < 1) r.Fail(field("damage"), "must be at least 1");
    if (r.ReadInt(o, path, "bulletPerShot", g.bulletPerShot) && g.bulletPerShot < 1)
        r.Fail(field("bulletPerShot"), "must be at least 1");
    if (r.ReadFloat(o, path, "timeNextBullet", g.timeNextBullet) && g.timeNextBullet < 0.0f)
        r.Fail(field("timeNextBullet"), "must not be negative");
    // A delay of 0 passes for SINGLE and BURST; only AUTOMATIC needs more.
    if (r.ReadFloat(o, path, "timeNextShot", g.timeNextShot)) {
        if (g.timeNextShot < 0.0f)
            r.Fail(field("timeNextShot"), "must not be negative");
        else if (typeRead && g.typeBullet == EGunType::AUTOMATIC && g.timeNextShot == 0.0f)
            // An automatic weapon fires every timeNextShot while held; 0 would empty it in one frame.
            r.Fail(field("timeNextShot"), "must be above 0 for an AUTOMATIC weapon");
    }
    if (r.ReadInt(o, path, "maxCapacity", g.maxCapacity) && g.maxCapacity < 1)
        r.Fail(field("maxCapacity"), "must be at least 1");
    if (const auto* v = r.Field(o, path, "priceItem"))
        r.AsEnum(*v, field("priceItem"), kCurrencies, "currency (COIN or GEM)", g.priceItem);
    if (r.ReadInt(o, path, "price", g.price) && g.price < 0) r.Fail(field("price"), "must not be negative");
}

using Catalogue = GroupedCatalogue<WeaponLayout>;

}  // namespace

std::span<const EnumName<WeaponGroupID>> WeaponGroupIDNames() { return kGroupNameList; }
std::span<const EnumName<EGunType>> EGunTypeNames() { return kGunTypeNames; }

std::string_view EGunTypeName(EGunType type) {
    for (const auto& n : kGunTypeNames)
        if (n.value == type) return n.name;
    return {};
}

const ItemIcon* GunData::icon(const SpriteManager& sprites) const { return sprites.GetSprite(id); }

// The pointer refers into weaponGroups, so it holds only while that vector and its weapon lists
// stay unchanged.
const GunData* GunDataManager::Find(ItemID id) const { return Catalogue::Find(weaponGroups, id); }

// 0 is also the position of Simple, so the result alone cannot tell an unlisted id from a Simple
// weapon; Find can.
int32_t GunDataManager::GetWeaponType(ItemID id) const { return Catalogue::GroupPosition(weaponGroups, id); }

const WeaponGroup* GunDataManager::GetGroup(WeaponGroupID id) const {
    return Catalogue::GetGroup(weaponGroups, id);
}

std::vector<GunData> GunDataManager::GetOwnedGuns(int32_t groupPosition, IItemCounts& counts) const {
    return Catalogue::Owned(weaponGroups, groupPosition, counts);
}

std::vector<GunData> GunDataManager::GetOwnedGuns(IItemCounts& counts) const {
    return Catalogue::Owned(weaponGroups, counts);
}

// Ownership is filtered first and `ignore` second, and the log line belongs to the first step: two
// unowned weapons that are both ignored give nothing and log nothing. A group repeated in `groups`
// contributes its weapons twice.
std::optional<std::vector<GunData>> GunDataManager::GetNotOwnedWeapons(std::span<const WeaponGroupID> groups,
                                                                       std::span<const ItemID> ignore,
                                                                       IItemCounts& counts) const {
    return Catalogue::NotOwned(weaponGroups, groups, ignore, counts);
}

// The draw is over weapons, not groups: with three unowned weapons left in Power and one in Super,
// Power comes up three times in four.
std::optional<GunData> GunDataManager::GetRandomNotOwnedWeapon(std::span<const WeaponGroupID> groups,
                                                               std::span<const ItemID> ignore,
                                                               IItemCounts& counts) const {
    return Catalogue::RandomNotOwned(weaponGroups, groups, ignore, counts);
}

std::vector<GunData> GunDataManager::GetOwnedGuns(int32_t groupPosition) const {
    return GetOwnedGuns(groupPosition, ProfileItemCounts::Live());
}

std::vector<GunData> GunDataManager::GetOwnedGuns() const { return GetOwnedGuns(ProfileItemCounts::Live()); }

std::optional<std::vector<GunData>> GunDataManager::GetNotOwnedWeapons(std::span<const WeaponGroupID> groups,
                                                                       std::span<const ItemID> ignore) const {
    return GetNotOwnedWeapons(groups, ignore, ProfileItemCounts::Live());
}

std::optional<GunData> GunDataManager::GetRandomNotOwnedWeapon(std::span<const WeaponGroupID> groups,
                                                               std::span<const ItemID> ignore) const {
    return GetRandomNotOwnedWeapon(groups, ignore, ProfileItemCounts::Live());
}

namespace {

void ReadWeaponConfig(ConfigReader& r, const engine::JsonValue& root, GunDataManager& m) {
    Catalogue::ReadGroupList(r, root, "freeGroupIDs", m.freeGroupIDs);
    Catalogue::ReadGroupList(r, root, "buyCoinGroupIDs", m.buyCoinGroupIDs);
    Catalogue::ReadGroupList(r, root, "spinGemGroupIDs", m.spinGemGroupIDs);
    // Within this call the groups are read before the ignore list, because each ignored id is
    // checked against the ids the groups list. The offer lists above are matched against the
    // enum's names only, so they do not need the groups.
    Catalogue::ReadGroupsAndIgnoreList(r, root, m.weaponGroups, m.ignoreItems);
}

}  // namespace

engine::LoadResult<GunDataManager> GunDataManager::Parse(std::string_view text, std::string_view file) {
    return ConfigReader::ParseFile<GunDataManager>(text, file, ReadWeaponConfig);
}

}  // namespace slowshot
