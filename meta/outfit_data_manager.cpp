#include "meta/outfit_data_manager.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "meta/item_id_names.h"
#include "meta/profile_assistant.h"
#include "meta/profile_item_counts.h"
#include "meta/sprite_manager.h"

namespace slowshot {
namespace {

constexpr EnumName<OutfitGroupID> kGroupNames[] = {
    {OutfitGroupID::Classic, "Classic"},
    {OutfitGroupID::Ultimate, "Ultimate"},
    {OutfitGroupID::Base, "Base"},
};
constexpr std::span<const EnumName<OutfitGroupID>> kGroups{kGroupNames};

std::string_view GroupName(OutfitGroupID g) { return kGroupNames[static_cast<std::size_t>(g)].name; }

bool Contains(std::span<const ItemID> list, ItemID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void ReadOutfit(ConfigReader& r, const nlohmann::json& value, const std::string& path, OutfitGroupID group,
                OutfitData& d) {
    const auto* o = r.AsObject(value, path);
    if (!o) return;
    auto field = [&](std::string_view key) { return ConfigReader::Join(path, key); };
    r.ReadString(*o, path, "name", d.name);
    d.groupID = group;
    if (const auto* v = ConfigReader::OptionalField(*o, "groupID")) {
        OutfitGroupID stated = group;
        if (r.AsEnum(*v, field("groupID"), kGroups, "OutfitGroupID", stated) && stated != group)
            r.Fail(field("groupID"), "is '" + std::string(GroupName(stated)) +
                                         "' but the record is listed in group '" +
                                         std::string(GroupName(group)) + "'");
    }
    if (r.ReadItemID(*o, path, "id", d.id) && !IsOutfitItem(d.id))
        r.Fail(field("id"), "names '" + std::string(ItemIDName(d.id)) + "', which is no outfit");
    if (r.ReadInt(*o, path, "coin_price", d.coin_price) && d.coin_price < 0)
        r.Fail(field("coin_price"), "must not be negative");
}

void ReadGroupList(ConfigReader& r, const nlohmann::json& root, std::string_view key,
                   std::vector<OutfitGroupID>& out) {
    const auto* list = r.ReadArray(root, "", key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        OutfitGroupID g{};
        if (r.AsEnum((*list)[i], ConfigReader::At(key, i), kGroups, "OutfitGroupID", g)) out.push_back(g);
    }
}

std::string_view ProgressKey(GameMode mode) {
    return mode == GameMode::Head_Shot ? OutfitDataManager::kNewOutfitProgressHeadShootKey
                                       : OutfitDataManager::kNewOutfitProgressKey;
}

}  // namespace

std::span<const EnumName<OutfitGroupID>> OutfitGroupIDNames() { return kGroupNames; }

const ItemIcon* OutfitData::icon(const SpriteManager& sprites) const { return sprites.GetSprite(id); }

const OutfitData* OutfitDataManager::Find(ItemID id) const {
    for (const auto& group : outfitGroups)
        for (const auto& outfit : group.outfitDataCollection)
            if (outfit.id == id) return &outfit;
    return nullptr;
}

int32_t OutfitDataManager::GetOutfitType(ItemID id) const {
    for (std::size_t i = 0; i < outfitGroups.size(); ++i)
        for (const auto& outfit : outfitGroups[i].outfitDataCollection)
            if (outfit.id == id) return static_cast<int32_t>(i);
    return 0;
}

const OutfitGroup* OutfitDataManager::GetGroup(OutfitGroupID id) const {
    for (const auto& group : outfitGroups)
        if (group.groupID == id) return &group;
    return nullptr;
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(int32_t groupPosition, IItemCounts& counts) const {
    std::vector<OutfitData> owned;
    if (groupPosition < 0 || static_cast<std::size_t>(groupPosition) >= outfitGroups.size()) return owned;
    for (const auto& outfit : outfitGroups[static_cast<std::size_t>(groupPosition)].outfitDataCollection)
        if (counts.IsOwned(outfit.id)) owned.push_back(outfit);
    return owned;
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(IItemCounts& counts) const {
    std::vector<OutfitData> owned;
    for (const auto& group : outfitGroups)
        for (const auto& outfit : group.outfitDataCollection)
            if (counts.IsOwned(outfit.id)) owned.push_back(outfit);
    return owned;
}

std::optional<std::vector<OutfitData>> OutfitDataManager::GetNotOwnedOutfits(
    std::span<const OutfitGroupID> groups, std::span<const ItemID> ignore, IItemCounts& counts) const {
    std::vector<OutfitData> notOwned;
    for (OutfitGroupID id : groups)
        if (const OutfitGroup* group = GetGroup(id))
            for (const auto& outfit : group->outfitDataCollection)
                if (!counts.IsOwned(outfit.id)) notOwned.push_back(outfit);
    if (notOwned.empty()) {
        engine::Log::Info("Da co du het free outfit");
        return std::nullopt;
    }
    if (!ignore.empty()) std::erase_if(notOwned, [&](const OutfitData& d) { return Contains(ignore, d.id); });
    if (notOwned.empty()) return std::nullopt;
    return notOwned;
}

std::optional<OutfitData> OutfitDataManager::GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                                      std::span<const ItemID> ignore,
                                                                      IItemCounts& counts) const {
    auto list = GetNotOwnedOutfits(groups, ignore, counts);
    if (!list) return std::nullopt;
    const int n = static_cast<int>(list->size());
    return (*list)[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(int32_t groupPosition) const {
    return GetOwnedOutfits(groupPosition, ProfileItemCounts::Live());
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits() const {
    return GetOwnedOutfits(ProfileItemCounts::Live());
}

std::optional<std::vector<OutfitData>> OutfitDataManager::GetNotOwnedOutfits(
    std::span<const OutfitGroupID> groups, std::span<const ItemID> ignore) const {
    return GetNotOwnedOutfits(groups, ignore, ProfileItemCounts::Live());
}

std::optional<OutfitData> OutfitDataManager::GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                                      std::span<const ItemID> ignore) const {
    return GetRandomNotOwnedOutfits(groups, ignore, ProfileItemCounts::Live());
}

int32_t OutfitDataManager::NewOutfitProgress() {
    return GetNewOutfitProgress(ProfileAssistant::ActiveGameMode());
}

bool OutfitDataManager::SetNewOutfitProgress(int32_t value) {
    return SetNewOutfitProgress(ProfileAssistant::ActiveGameMode(), value);
}

int32_t OutfitDataManager::GetNewOutfitProgress(const engine::PreferenceStore& prefs, GameMode activeMode) {
    const int32_t fallback =
        activeMode == GameMode::Head_Shot ? kNewOutfitProgressHeadShootDefault : kNewOutfitProgressDefault;
    return prefs.GetInt(ProgressKey(activeMode), fallback);
}

bool OutfitDataManager::SetNewOutfitProgress(engine::PreferenceStore& prefs, GameMode activeMode,
                                             int32_t value) {
    return prefs.SetInt(ProgressKey(activeMode), value);
}

int32_t OutfitDataManager::GetNewOutfitProgress(GameMode activeMode) {
    return GetNewOutfitProgress(engine::Preferences::Store(), activeMode);
}

bool OutfitDataManager::SetNewOutfitProgress(GameMode activeMode, int32_t value) {
    return SetNewOutfitProgress(engine::Preferences::Store(), activeMode, value);
}

engine::LoadResult<OutfitDataManager> OutfitDataManager::Parse(std::string_view text, std::string_view file) {
    using Result = engine::LoadResult<OutfitDataManager>;
    ConfigReader r{std::string(file)};
    auto root = r.ParseObject(text);
    if (!root) return Result::Fail(r.Message());

    OutfitDataManager m;
    ReadGroupList(r, *root, "levelRewardIDs", m.levelRewardIDs);
    ReadGroupList(r, *root, "spinGemIDs", m.spinGemIDs);

    if (const auto* groups = r.ReadArray(*root, "", "outfitGroups")) {
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const std::string path = ConfigReader::At("outfitGroups", i);
            const auto* o = r.AsObject((*groups)[i], path);
            if (!o) continue;
            OutfitGroup group;
            r.ReadString(*o, path, "name", group.name);
            if (r.ReadEnum(*o, path, "groupID", kGroups, "OutfitGroupID", group.groupID) &&
                static_cast<std::size_t>(group.groupID) != i)
                r.Fail(ConfigReader::Join(path, "groupID"),
                       "is '" + std::string(GroupName(group.groupID)) + "' (" +
                           std::to_string(static_cast<int>(group.groupID)) +
                           ") but the group stands at position " + std::to_string(i));
            const std::string listPath = ConfigReader::Join(path, "outfitDataCollection");
            if (const auto* list = r.ReadArray(*o, path, "outfitDataCollection")) {
                group.outfitDataCollection.resize(list->size());
                for (std::size_t k = 0; k < list->size(); ++k)
                    ReadOutfit(r, (*list)[k], ConfigReader::At(listPath, k), group.groupID,
                               group.outfitDataCollection[k]);
            }
            m.outfitGroups.push_back(std::move(group));
        }
        if (groups->size() != std::size(kGroupNames))
            r.Fail("outfitGroups", "holds " + std::to_string(groups->size()) +
                                       " groups; it needs one per OutfitGroupID (" +
                                       std::to_string(std::size(kGroupNames)) + ")");
    }

    std::set<ItemID> listed;
    for (std::size_t i = 0; i < m.outfitGroups.size(); ++i)
        for (std::size_t k = 0; k < m.outfitGroups[i].outfitDataCollection.size(); ++k) {
            const OutfitData& d = m.outfitGroups[i].outfitDataCollection[k];
            if (d.id != ItemID::None && !listed.insert(d.id).second)
                r.Fail(ConfigReader::At(ConfigReader::At("outfitGroups", i) + ".outfitDataCollection", k) +
                           ".id",
                       "lists '" + std::string(ItemIDName(d.id)) + "' a second time");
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
