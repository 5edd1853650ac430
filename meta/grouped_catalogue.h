#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/config_reader.h"
#include "meta/item_counts.h"
#include "meta/item_id_names.h"

namespace slowshot {

/// The reading, checking and ownership questions shared by the catalogues whose records stand in
/// groups (weapons, outfits). The weapon and outfit managers keep their own names and forward here,
/// so a rule of the asset (one group per id at its own position, every id listed once, an ignore
/// list naming listed items) is written and fixed in one place.
///
/// `Layout` spells one catalogue out:
///   using Group, Record, GroupID;
///   static constexpr std::span<const EnumName<GroupID>> kGroupNames;  every GroupID, in value order
///   static constexpr std::string_view kGroupIDType;  the enum as faults name it ("WeaponGroupID")
///   static constexpr std::string_view kGroupsKey;    the groups' key ("weaponGroups")
///   static constexpr std::string_view kRecordsKey;   a group's records' key ("weaponDataCollection")
///   static constexpr auto kRecords;                  the member that holds a group's records
///   static constexpr std::string_view kRecordsNoun;  "weapons", for faults
///   static constexpr std::string_view kNoneLeftLog;  the line logged when no record is left unowned
///   static bool NeverOwned(GroupID);                 groups the player never owns (never offered)
///   static void ReadRecord(ConfigReader&, const engine::JsonValue& object, const std::string& path,
///                          Record&);                 every field but name and groupID
/// A Record has `name`, `groupID` and `id`; a Group has `name` and `groupID`.
template <class Layout>
struct GroupedCatalogue {
    using Group = typename Layout::Group;
    using Record = typename Layout::Record;
    using GroupID = typename Layout::GroupID;
    using Groups = std::vector<Group>;
    using Json = engine::JsonValue;

    /// The first record with that id (groups in order, then records in order), or null.
    static const Record* Find(const Groups& groups, ItemID id) {
        for (const auto& group : groups)
            for (const auto& record : RecordsOf(group))
                if (record.id == id) return &record;
        return nullptr;
    }

    /// The position of the first group that lists the item; 0 when none does.
    static int32_t GroupPosition(const Groups& groups, ItemID id) {
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (const auto& record : RecordsOf(groups[i]))
                if (record.id == id) return static_cast<int32_t>(i);
        return 0;
    }

    static const Group* GetGroup(const Groups& groups, GroupID id) {
        for (const auto& group : groups)
            if (group.groupID == id) return &group;
        return nullptr;
    }

    /// The owned records of the group at `groupPosition`; empty for an unknown position.
    static std::vector<Record> Owned(const Groups& groups, int32_t groupPosition, IItemCounts& counts) {
        std::vector<Record> owned;
        if (groupPosition < 0 || static_cast<std::size_t>(groupPosition) >= groups.size()) return owned;
        for (const auto& record : RecordsOf(groups[static_cast<std::size_t>(groupPosition)]))
            if (counts.IsOwned(record.id)) owned.push_back(record);
        return owned;
    }

    /// The owned records of every group the player can own, groups in order.
    static std::vector<Record> Owned(const Groups& groups, IItemCounts& counts) {
        std::vector<Record> owned;
        for (const auto& group : groups) {
            if (Layout::NeverOwned(group.groupID)) continue;
            for (const auto& record : RecordsOf(group))
                if (counts.IsOwned(record.id)) owned.push_back(record);
        }
        return owned;
    }

    /// The unowned records of `ids` (in that order) less `ignore`; nothing, never an empty list,
    /// when none is left.
    static std::optional<std::vector<Record>> NotOwned(const Groups& groups, std::span<const GroupID> ids,
                                                       std::span<const ItemID> ignore, IItemCounts& counts) {
        std::vector<Record> notOwned;
        for (GroupID id : ids)
            if (const Group* group = GetGroup(groups, id))
                for (const auto& record : RecordsOf(*group))
                    if (!counts.IsOwned(record.id)) notOwned.push_back(record);
        if (notOwned.empty()) {
            engine::Log::Info(std::string(Layout::kNoneLeftLog));
            return std::nullopt;
        }
        if (!ignore.empty())
            std::erase_if(notOwned, [&](const Record& record) {
                return std::find(ignore.begin(), ignore.end(), record.id) != ignore.end();
            });
        if (notOwned.empty()) return std::nullopt;
        return notOwned;
    }

    /// A uniformly random one of NotOwned (drawn through engine::Random), or nothing.
    static std::optional<Record> RandomNotOwned(const Groups& groups, std::span<const GroupID> ids,
                                                std::span<const ItemID> ignore, IItemCounts& counts) {
        auto list = NotOwned(groups, ids, ignore, counts);
        if (!list) return std::nullopt;
        const int n = static_cast<int>(list->size());
        return (*list)[static_cast<std::size_t>(engine::Random::Range(0, n))];
    }

    /// The group ids listed under `key`; naming a group the player never owns is a fault, as
    /// these lists feed offers.
    static void ReadGroupList(ConfigReader& r, const Json& root, std::string_view key,
                              std::vector<GroupID>& out) {
        const auto* list = r.ReadArray(root, "", key);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = ConfigReader::At(key, i);
            GroupID g{};
            if (!r.AsEnum((*list)[i], path, Layout::kGroupNames, Layout::kGroupIDType, g)) continue;
            if (Layout::NeverOwned(g))
                r.Fail(path, "offers group '" + std::string(GroupName(g)) + "', whose " +
                                 std::string(Layout::kRecordsNoun) + " the player never owns");
            out.push_back(g);
        }
    }

    /// The groups with their records, then the ignore list, which may name only listed items.
    static void ReadGroupsAndIgnoreList(ConfigReader& r, const Json& root, Groups& groups,
                                        std::vector<ItemID>& ignoreItems) {
        ReadGroups(r, root, groups);
        const std::set<ItemID> listed = ListedOnce(r, groups);
        ReadIgnoreList(r, root, listed, ignoreItems);
    }

private:
    static std::string_view GroupName(GroupID g) {
        return Layout::kGroupNames[static_cast<std::size_t>(g)].name;
    }
    static const auto& RecordsOf(const Group& group) { return group.*Layout::kRecords; }

    static void ReadGroups(ConfigReader& r, const Json& root, Groups& out) {
        const auto* groups = r.ReadArray(root, "", Layout::kGroupsKey);
        if (!groups) return;
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const std::string path = ConfigReader::At(Layout::kGroupsKey, i);
            const auto* o = r.AsObject((*groups)[i], path);
            if (!o) continue;
            Group group;
            r.ReadString(*o, path, "name", group.name);
            // The queries that take or give a group position use it as the group's id.
            if (r.ReadEnum(*o, path, "groupID", Layout::kGroupNames, Layout::kGroupIDType, group.groupID) &&
                static_cast<std::size_t>(group.groupID) != i)
                r.Fail(ConfigReader::Join(path, "groupID"),
                       "is '" + std::string(GroupName(group.groupID)) + "' (" +
                           std::to_string(static_cast<int>(group.groupID)) +
                           ") but the group stands at position " + std::to_string(i));
            const std::string listPath = ConfigReader::Join(path, Layout::kRecordsKey);
            if (const auto* records = r.ReadArray(*o, path, Layout::kRecordsKey)) {
                auto& list = group.*Layout::kRecords;
                list.resize(records->size());
                for (std::size_t k = 0; k < records->size(); ++k)
                    ReadRecord(r, (*records)[k], ConfigReader::At(listPath, k), group.groupID, list[k]);
            }
            out.push_back(std::move(group));
        }
        if (groups->size() != Layout::kGroupNames.size())
            r.Fail(Layout::kGroupsKey, "holds " + std::to_string(groups->size()) +
                                           " groups; it needs one per " + std::string(Layout::kGroupIDType) +
                                           " (" + std::to_string(Layout::kGroupNames.size()) + ")");
    }

    static void ReadRecord(ConfigReader& r, const Json& value, const std::string& path, GroupID group,
                           Record& record) {
        const auto* o = r.AsObject(value, path);
        if (!o) return;
        r.ReadString(*o, path, "name", record.name);
        record.groupID = group;
        // The group that lists a record decides its group; a stated one may only agree.
        if (const auto* v = ConfigReader::Optional(*o, "groupID")) {
            const std::string field = ConfigReader::Join(path, "groupID");
            GroupID stated = group;
            if (r.AsEnum(*v, field, Layout::kGroupNames, Layout::kGroupIDType, stated) && stated != group)
                r.Fail(field, "is '" + std::string(GroupName(stated)) +
                                  "' but the record is listed in group '" + std::string(GroupName(group)) +
                                  "'");
        }
        Layout::ReadRecord(r, *o, path, record);
    }

    /// Every id the groups list; an id listed a second time is a fault.
    static std::set<ItemID> ListedOnce(ConfigReader& r, const Groups& groups) {
        std::set<ItemID> listed;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const auto& records = RecordsOf(groups[i]);
            for (std::size_t k = 0; k < records.size(); ++k) {
                const ItemID id = records[k].id;
                if (id == ItemID::None || listed.insert(id).second) continue;
                const std::string listPath =
                    ConfigReader::Join(ConfigReader::At(Layout::kGroupsKey, i), Layout::kRecordsKey);
                r.Fail(ConfigReader::Join(ConfigReader::At(listPath, k), "id"),
                       "lists '" + std::string(ItemIDName(id)) + "' a second time");
            }
        }
        return listed;
    }

    static void ReadIgnoreList(ConfigReader& r, const Json& root, const std::set<ItemID>& listed,
                               std::vector<ItemID>& out) {
        const auto* ignore = r.ReadArray(root, "", "ignoreItems");
        if (!ignore) return;
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const std::string path = ConfigReader::At("ignoreItems", i);
            ItemID id{};
            if (!r.AsItemID((*ignore)[i], path, id)) continue;
            if (!listed.contains(id))
                r.Fail(path, "names '" + std::string(ItemIDName(id)) + "', which no group lists");
            out.push_back(id);
        }
    }
};

}  // namespace slowshot
