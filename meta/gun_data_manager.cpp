#include "meta/gun_data_manager.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/item_id_names.h"
#include "meta/profile_item_counts.h"
#include "meta/sprite_manager.h"

namespace slowshot {
namespace {

constexpr EnumName<WeaponGroupID> kGroupNames[] = {
    {WeaponGroupID::Simple, "Simple"},       {WeaponGroupID::Power, "Power"},
    {WeaponGroupID::Legendary, "Legendary"}, {WeaponGroupID::Super, "Super"},
    {WeaponGroupID::Ultimate, "Ultimate"},   {WeaponGroupID::Base, "Base"},
    {WeaponGroupID::EnemyBow, "EnemyBow"},   {WeaponGroupID::BossBow, "BossBow"},
};
constexpr std::span<const EnumName<WeaponGroupID>> kGroups{kGroupNames};

constexpr EnumName<EGunType> kGunTypeNames[] = {
    {EGunType::SINGLE, "SINGLE"},
    {EGunType::BURST, "BURST"},
    {EGunType::AUTOMATIC, "AUTOMATIC"},
};
constexpr std::span<const EnumName<EGunType>> kGunTypes{kGunTypeNames};

constexpr EnumName<ItemID> kCurrencyNames[] = {{ItemID::COIN, "COIN"}, {ItemID::GEM, "GEM"}};
constexpr std::span<const EnumName<ItemID>> kCurrencies{kCurrencyNames};

bool IsNpcGroup(WeaponGroupID g) { return g == WeaponGroupID::EnemyBow || g == WeaponGroupID::BossBow; }

bool Contains(std::span<const ItemID> list, ItemID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string_view GroupName(WeaponGroupID g) { return kGroupNames[static_cast<std::size_t>(g)].name; }

void ReadGun(ConfigReader& r, const nlohmann::json& value, const std::string& path, WeaponGroupID group,
             GunData& g) {
    const auto* o = r.AsObject(value, path);
    if (!o) return;
    auto field = [&](std::string_view key) { return ConfigReader::Join(path, key); };
    r.ReadString(*o, path, "name", g.name);
    g.groupID = group;
    if (const auto* v = ConfigReader::OptionalField(*o, "groupID")) {
        WeaponGroupID stated = group;
        if (r.AsEnum(*v, field("groupID"), kGroups, "WeaponGroupID", stated) && stated != group)
            r.Fail(field("groupID"), "is '" + std::string(GroupName(stated)) +
                                         "' but the record is listed in group '" +
                                         std::string(GroupName(group)) + "'");
    }
    if (r.ReadItemID(*o, path, "id", g.id) && !IsWeaponItem(g.id))
        r.Fail(field("id"), "names '" + std::string(ItemIDName(g.id)) + "', which is no weapon");
    if (r.ReadString(*o, path, "bullet", g.bullet) && g.bullet.empty()) r.Fail(field("bullet"), "is empty");
    const bool typeRead = r.ReadEnum(*o, path, "typeBullet", kGunTypes, "EGunType", g.typeBullet);
    if (r.ReadFloat(*o, path, "speed", g.speed) && !(g.speed > 0.0f))
        r.Fail(field("speed"), "must be above 0");
    // Bosses subtract the damage and the player dies from any damage above 0, so 0 would be a dud.
    if (r.ReadInt(*o, path, "damage", g.damage) && g.damage < 1)
        r.Fail(field("damage"), "must be at least 1");
    if (r.ReadInt(*o, path, "bulletPerShot", g.bulletPerShot) && g.bulletPerShot < 1)
        r.Fail(field("bulletPerShot"), "must be at least 1");
    if (r.ReadFloat(*o, path, "timeNextBullet", g.timeNextBullet) && g.timeNextBullet < 0.0f)
        r.Fail(field("timeNextBullet"), "must not be negative");
    if (r.ReadFloat(*o, path, "timeNextShot", g.timeNextShot)) {
        if (g.timeNextShot < 0.0f)
            r.Fail(field("timeNextShot"), "must not be negative");
        else if (typeRead && g.typeBullet == EGunType::AUTOMATIC && g.timeNextShot == 0.0f)
            // An automatic weapon fires every timeNextShot while held; 0 would empty it in one frame.
            r.Fail(field("timeNextShot"), "must be above 0 for an AUTOMATIC weapon");
    }
    if (r.ReadInt(*o, path, "maxCapacity", g.maxCapacity) && g.maxCapacity < 1)
        r.Fail(field("maxCapacity"), "must be at least 1");
    if (const auto* v = r.Field(*o, path, "priceItem"))
        r.AsEnum(*v, field("priceItem"), kCurrencies, "currency (COIN or GEM)", g.priceItem);
    if (r.ReadInt(*o, path, "price", g.price) && g.price < 0) r.Fail(field("price"), "must not be negative");
}

void ReadGroupList(ConfigReader& r, const nlohmann::json& root, std::string_view key,
                   std::vector<WeaponGroupID>& out) {
    const auto* list = r.ReadArray(root, "", key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = ConfigReader::At(key, i);
        WeaponGroupID g{};
        if (!r.AsEnum((*list)[i], path, kGroups, "WeaponGroupID", g)) continue;
        if (IsNpcGroup(g))
            r.Fail(path,
                   "offers group '" + std::string(GroupName(g)) + "', whose weapons the player never owns");
        out.push_back(g);
    }
}

}  // namespace

std::span<const EnumName<WeaponGroupID>> WeaponGroupIDNames() { return kGroupNames; }
std::span<const EnumName<EGunType>> EGunTypeNames() { return kGunTypeNames; }

std::string_view EGunTypeName(EGunType type) {
    for (const auto& n : kGunTypeNames)
        if (n.value == type) return n.name;
    return {};
}

const ItemIcon* GunData::icon(const SpriteManager& sprites) const { return sprites.GetSprite(id); }

const GunData* GunDataManager::Find(ItemID id) const {
    for (const auto& group : weaponGroups)
        for (const auto& gun : group.weaponDataCollection)
            if (gun.id == id) return &gun;
    return nullptr;
}

int32_t GunDataManager::GetWeaponType(ItemID id) const {
    for (std::size_t i = 0; i < weaponGroups.size(); ++i)
        for (const auto& gun : weaponGroups[i].weaponDataCollection)
            if (gun.id == id) return static_cast<int32_t>(i);
    return 0;
}

const WeaponGroup* GunDataManager::GetGroup(WeaponGroupID id) const {
    for (const auto& group : weaponGroups)
        if (group.groupID == id) return &group;
    return nullptr;
}

std::vector<GunData> GunDataManager::GetOwnedGuns(int32_t groupPosition, IItemCounts& counts) const {
    std::vector<GunData> owned;
    if (groupPosition < 0 || static_cast<std::size_t>(groupPosition) >= weaponGroups.size()) return owned;
    for (const auto& gun : weaponGroups[static_cast<std::size_t>(groupPosition)].weaponDataCollection)
        if (counts.IsOwned(gun.id)) owned.push_back(gun);
    return owned;
}

std::vector<GunData> GunDataManager::GetOwnedGuns(IItemCounts& counts) const {
    std::vector<GunData> owned;
    for (const auto& group : weaponGroups) {
        if (IsNpcGroup(group.groupID)) continue;
        for (const auto& gun : group.weaponDataCollection)
            if (counts.IsOwned(gun.id)) owned.push_back(gun);
    }
    return owned;
}

std::optional<std::vector<GunData>> GunDataManager::GetNotOwnedWeapons(std::span<const WeaponGroupID> groups,
                                                                       std::span<const ItemID> ignore,
                                                                       IItemCounts& counts) const {
    std::vector<GunData> notOwned;
    for (WeaponGroupID id : groups)
        if (const WeaponGroup* group = GetGroup(id))
            for (const auto& gun : group->weaponDataCollection)
                if (!counts.IsOwned(gun.id)) notOwned.push_back(gun);
    if (notOwned.empty()) {
        engine::Log::Info("Da co du het free gun");
        return std::nullopt;
    }
    if (!ignore.empty()) std::erase_if(notOwned, [&](const GunData& g) { return Contains(ignore, g.id); });
    if (notOwned.empty()) return std::nullopt;
    return notOwned;
}

std::optional<GunData> GunDataManager::GetRandomNotOwnedWeapon(std::span<const WeaponGroupID> groups,
                                                               std::span<const ItemID> ignore,
                                                               IItemCounts& counts) const {
    auto list = GetNotOwnedWeapons(groups, ignore, counts);
    if (!list) return std::nullopt;
    const int n = static_cast<int>(list->size());
    return (*list)[static_cast<std::size_t>(engine::Random::Range(0, n))];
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

engine::LoadResult<GunDataManager> GunDataManager::Parse(std::string_view text, std::string_view file) {
    using Result = engine::LoadResult<GunDataManager>;
    ConfigReader r{std::string(file)};
    auto root = r.ParseObject(text);
    if (!root) return Result::Fail(r.Message());

    GunDataManager m;
    ReadGroupList(r, *root, "freeGroupIDs", m.freeGroupIDs);
    ReadGroupList(r, *root, "buyCoinGroupIDs", m.buyCoinGroupIDs);
    ReadGroupList(r, *root, "spinGemGroupIDs", m.spinGemGroupIDs);

    if (const auto* groups = r.ReadArray(*root, "", "weaponGroups")) {
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const std::string path = ConfigReader::At("weaponGroups", i);
            const auto* o = r.AsObject((*groups)[i], path);
            if (!o) continue;
            WeaponGroup group;
            r.ReadString(*o, path, "name", group.name);
            if (r.ReadEnum(*o, path, "groupID", kGroups, "WeaponGroupID", group.groupID) &&
                static_cast<std::size_t>(group.groupID) != i)
                r.Fail(ConfigReader::Join(path, "groupID"),
                       "is '" + std::string(GroupName(group.groupID)) + "' (" +
                           std::to_string(static_cast<int>(group.groupID)) +
                           ") but the group stands at position " + std::to_string(i));
            const std::string listPath = ConfigReader::Join(path, "weaponDataCollection");
            if (const auto* guns = r.ReadArray(*o, path, "weaponDataCollection")) {
                group.weaponDataCollection.resize(guns->size());
                for (std::size_t k = 0; k < guns->size(); ++k)
                    ReadGun(r, (*guns)[k], ConfigReader::At(listPath, k), group.groupID,
                            group.weaponDataCollection[k]);
            }
            m.weaponGroups.push_back(std::move(group));
        }
        if (groups->size() != std::size(kGroupNames))
            r.Fail("weaponGroups", "holds " + std::to_string(groups->size()) +
                                       " groups; it needs one per WeaponGroupID (" +
                                       std::to_string(std::size(kGroupNames)) + ")");
    }

    std::set<ItemID> listed;
    for (std::size_t i = 0; i < m.weaponGroups.size(); ++i)
        for (std::size_t k = 0; k < m.weaponGroups[i].weaponDataCollection.size(); ++k) {
            const GunData& g = m.weaponGroups[i].weaponDataCollection[k];
            if (g.id != ItemID::None && !listed.insert(g.id).second)
                r.Fail(ConfigReader::At(ConfigReader::At("weaponGroups", i) + ".weaponDataCollection", k) +
                           ".id",
                       "lists '" + std::string(ItemIDName(g.id)) + "' a second time");
        }

    if (const auto* ignore = r.ReadArray(*root, "", "ignoreItems")) {
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const std::string path = ConfigReader::At("ignoreItems", i);
            ItemID id{};
            if (!r.AsItemID((*ignore)[i], path, id)) continue;
            if (!listed.contains(id))
                r.Fail(path, "names '" + std::string(ItemIDName(id)) + "', which no group lists");
            m.ignoreItems.push_back(id);
        }
    }

    if (r.failed()) return Result::Fail(r.Message());
    return Result::Ok(std::move(m));
}

}  // namespace slowshot
