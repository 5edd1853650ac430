/*
 * Answers questions about the outfit catalogue by handing outfitGroups to GroupedCatalogue, which
 * OutfitLayout supplies with the types, JSON keys and record checks for outfits. Parse fills the
 * manager: first the two reward lists, then the groups with the ignore list. Ownership queries
 * take their counts from an IItemCounts, and the shorter overloads pass the live profile's.
 * Progress towards the next outfit is kept apart from the catalogue, as one integer per preference
 * key, with the game mode choosing the key.
 */
#include "meta/outfit_data_manager.h"

#include "engine/platform/preferences.h"
#include "meta/grouped_catalogue.h"
#include "meta/item_id_names.h"
#include "meta/profile_assistant.h"
#include "meta/profile_item_counts.h"
#include "meta/sprite_manager.h"

namespace slowshot {
namespace {

// Used both by the loader, through kGroupNames, and by OutfitGroupIDNames(), so a new group id
// needs its name here for both to know it.
constexpr EnumName<OutfitGroupID> kGroupNameList[] = {
    {OutfitGroupID::Classic, "Classic"},
    {OutfitGroupID::Ultimate, "Ultimate"},
    {OutfitGroupID::Base, "Base"},
};

/// The outfit catalogue's spelling for GroupedCatalogue.
struct OutfitLayout {
    using Group = OutfitGroup;
    using Record = OutfitData;
    using GroupID = OutfitGroupID;
    static constexpr std::span<const EnumName<OutfitGroupID>> kGroupNames{kGroupNameList};
    static constexpr std::string_view kGroupIDType = "OutfitGroupID";
    static constexpr std::string_view kGroupsKey = "outfitGroups";
    static constexpr std::string_view kRecordsKey = "outfitDataCollection";
    // A pointer to member, through which the shared template can reach a group's records whatever
    // the vector is called.
    static constexpr auto kRecords = &OutfitGroup::outfitDataCollection;
    static constexpr std::string_view kRecordsNoun = "outfits";
    static constexpr std::string_view kNoneLeftLog = "Da co du het free outfit";

    /// Every outfit group can be owned.
    static bool NeverOwned(OutfitGroupID) { return false; }
    static void ReadRecord(ConfigReader& r, const engine::JsonValue& o, const std::string& path,
                           OutfitData& d) {
        // The range is checked only after a successful read, so a failed one is not also judged as
        // a wrong item. Id 299 passes; 300, a weapon, is refused.
        if (r.ReadItemID(o, path, "id", d.id) && !IsOutfitItem(d.id))
            r.Fail(ConfigReader::Join(path, "id"),
                   "names '" + std::string(ItemIDName(d.id)) + "', which is no outfit");
        // A price of 0 is accepted; -1 is refused.
        if (r.ReadInt(o, path, "coin_price", d.coin_price) && d.coin_price < 0)
            r.Fail(ConfigReader::Join(path, "coin_price"), "must not be negative");
    }
};
using Catalogue = GroupedCatalogue<OutfitLayout>;

// Any mode other than Head_Shot uses the Normal key. GetNewOutfitProgress picks its fallback by
// the same test; the two must stay in step, or a mode would start from the other's default.
std::string_view ProgressKey(GameMode mode) {
    return mode == GameMode::Head_Shot ? OutfitDataManager::kNewOutfitProgressHeadShotKey
                                       : OutfitDataManager::kNewOutfitProgressKey;
}

}  // namespace

std::span<const EnumName<OutfitGroupID>> OutfitGroupIDNames() { return kGroupNameList; }

const ItemIcon* OutfitData::icon(const SpriteManager& sprites) const { return sprites.GetSprite(id); }

const OutfitData* OutfitDataManager::Find(ItemID id) const { return Catalogue::Find(outfitGroups, id); }

// A result of 0 is also the position of Classic, so it does not prove that the outfit is listed;
// Find tells the two cases apart.
int32_t OutfitDataManager::GetOutfitType(ItemID id) const {
    return Catalogue::GroupPosition(outfitGroups, id);
}

const OutfitGroup* OutfitDataManager::GetGroup(OutfitGroupID id) const {
    return Catalogue::GetGroup(outfitGroups, id);
}

// The position equals the numeric OutfitGroupID, so 2 asks for Base. The records returned are
// copies, so changing them leaves the catalogue as it was.
std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(int32_t groupPosition, IItemCounts& counts) const {
    return Catalogue::Owned(outfitGroups, groupPosition, counts);
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(IItemCounts& counts) const {
    return Catalogue::Owned(outfitGroups, counts);
}

std::optional<std::vector<OutfitData>> OutfitDataManager::GetNotOwnedOutfits(
    std::span<const OutfitGroupID> groups, std::span<const ItemID> ignore, IItemCounts& counts) const {
    // Only the caller's `ignore` is passed on. The configured ignoreItems are not added here, so a
    // caller that wants them left out must include them.
    return Catalogue::NotOwned(outfitGroups, groups, ignore, counts);
}

std::optional<OutfitData> OutfitDataManager::GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                                      std::span<const ItemID> ignore,
                                                                      IItemCounts& counts) const {
    return Catalogue::RandomNotOwned(outfitGroups, groups, ignore, counts);
}

// Asking about the live profile can change it, because the first read of an item applies its
// starting count.
std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits(int32_t groupPosition) const {
    return GetOwnedOutfits(groupPosition, ProfileItemCounts::Live());
}

std::vector<OutfitData> OutfitDataManager::GetOwnedOutfits() const {
    return GetOwnedOutfits(ProfileItemCounts::Live());
}

// While no profile is loaded the counts are 0, so the groups' outfits come back as not owned,
// apart from those in `ignore`.
std::optional<std::vector<OutfitData>> OutfitDataManager::GetNotOwnedOutfits(
    std::span<const OutfitGroupID> groups, std::span<const ItemID> ignore) const {
    return GetNotOwnedOutfits(groups, ignore, ProfileItemCounts::Live());
}

std::optional<OutfitData> OutfitDataManager::GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                                      std::span<const ItemID> ignore) const {
    return GetRandomNotOwnedOutfits(groups, ignore, ProfileItemCounts::Live());
}

// The mode is looked up on each call, so a switch of mode also switches which progress is read.
int32_t OutfitDataManager::NewOutfitProgress() {
    return GetNewOutfitProgress(ProfileAssistant::ActiveGameMode());
}

bool OutfitDataManager::SetNewOutfitProgress(int32_t value) {
    return SetNewOutfitProgress(ProfileAssistant::ActiveGameMode(), value);
}

int32_t OutfitDataManager::GetNewOutfitProgress(const engine::PreferenceStore& prefs, GameMode activeMode) {
    const int32_t fallback =
        activeMode == GameMode::Head_Shot ? kNewOutfitProgressHeadShotDefault : kNewOutfitProgressDefault;
    // An absent key yields 40 in Normal and 0 in Head_Shot; the fallback is returned without being
    // stored.
    return prefs.GetInt(ProgressKey(activeMode), fallback);
}

bool OutfitDataManager::SetNewOutfitProgress(engine::PreferenceStore& prefs, GameMode activeMode,
                                             int32_t value) {
    // The value is stored as given, with no clamp to 0..100: a caller adding 30 to 90 stores 120.
    return prefs.SetInt(ProgressKey(activeMode), value);
}

int32_t OutfitDataManager::GetNewOutfitProgress(GameMode activeMode) {
    return GetNewOutfitProgress(engine::Preferences::Store(), activeMode);
}

bool OutfitDataManager::SetNewOutfitProgress(GameMode activeMode, int32_t value) {
    return SetNewOutfitProgress(engine::Preferences::Store(), activeMode, value);
}

namespace {

void ReadOutfitConfig(ConfigReader& r, const engine::JsonValue& root, OutfitDataManager& m) {
    Catalogue::ReadGroupList(r, root, "levelRewardIDs", m.levelRewardIDs);
    Catalogue::ReadGroupList(r, root, "spinGemIDs", m.spinGemIDs);
    Catalogue::ReadGroupsAndIgnoreList(r, root, m.outfitGroups, m.ignoreItems);
}

}  // namespace

engine::LoadResult<OutfitDataManager> OutfitDataManager::Parse(std::string_view text, std::string_view file) {
    return ConfigReader::ParseFile<OutfitDataManager>(text, file, ReadOutfitConfig);
}

}  // namespace slowshot
