#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_mode.h"
#include "common/item_id.h"
#include "engine/core/assets.h"
#include "meta/config_reader.h"
#include "meta/item_counts.h"
#include "meta/item_icon.h"

namespace engine {
class PreferenceStore;
}

namespace slowshot {

struct SpriteManager;

enum class OutfitGroupID : int32_t {
    Classic = 0,
    Ultimate = 1,
    Base = 2,
};

std::span<const EnumName<OutfitGroupID>> OutfitGroupIDNames();

/// One outfit record.
struct OutfitData {
    std::string name;
    /// The group that lists the record (set at load).
    OutfitGroupID groupID = OutfitGroupID::Classic;
    ItemID id = ItemID::None;
    int32_t coin_price = 0;

    /// The outfit's picture, or null.
    const ItemIcon* icon(const SpriteManager& sprites) const;
};

struct OutfitGroup {
    using OutfitGroupID = slowshot::OutfitGroupID;

    std::string name;
    OutfitGroupID groupID = OutfitGroupID::Classic;
    std::vector<OutfitData> outfitDataCollection;
};

/// The outfit catalogue ("ConfigData/OutfitConfig") and the per-mode progress towards the next
/// outfit won by playing.
struct OutfitDataManager {
    /// Groups the new-outfit progress reward is drawn from; the coin spin offers them too.
    std::vector<OutfitGroupID> levelRewardIDs;
    /// Groups of the gem spin.
    std::vector<OutfitGroupID> spinGemIDs;
    /// Outfits never offered.
    std::vector<ItemID> ignoreItems;
    /// One group per OutfitGroupID, each at the position equal to its id.
    std::vector<OutfitGroup> outfitGroups;

    /// Preference keys of the new-outfit progress, by mode, and their values on a fresh install.
    static constexpr std::string_view kNewOutfitProgressKey = "NewOutfitProgress";
    static constexpr std::string_view kNewOutfitProgressHeadShotKey = "NewOutfitProgressHeadShoot";
    static constexpr int32_t kNewOutfitProgressDefault = 40;
    static constexpr int32_t kNewOutfitProgressHeadShotDefault = 0;

    const OutfitData* Find(ItemID id) const;
    /// The position of the first group that lists the outfit; 0 when none does.
    int32_t GetOutfitType(ItemID id) const;
    const OutfitGroup* GetGroup(OutfitGroupID id) const;

    /// The owned outfits of the group at `groupPosition`; empty for an unknown position.
    std::vector<OutfitData> GetOwnedOutfits(int32_t groupPosition, IItemCounts& counts) const;
    /// The owned outfits of every group, groups in order.
    std::vector<OutfitData> GetOwnedOutfits(IItemCounts& counts) const;
    /// The outfits of `groups` that are not owned, less those in `ignore`; nothing, never an empty
    /// list, when none is left. Logs "Da co du het free outfit" when the groups hold no unowned outfit.
    std::optional<std::vector<OutfitData>> GetNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                              std::span<const ItemID> ignore,
                                                              IItemCounts& counts) const;
    /// A uniformly random one of GetNotOwnedOutfits (drawn through engine::Random), or nothing.
    std::optional<OutfitData> GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                       std::span<const ItemID> ignore,
                                                       IItemCounts& counts) const;

    // The same questions about the live profile (ProfileItemCounts).
    std::vector<OutfitData> GetOwnedOutfits(int32_t groupPosition) const;
    std::vector<OutfitData> GetOwnedOutfits() const;
    std::optional<std::vector<OutfitData>> GetNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                              std::span<const ItemID> ignore) const;
    std::optional<OutfitData> GetRandomNotOwnedOutfits(std::span<const OutfitGroupID> groups,
                                                       std::span<const ItemID> ignore) const;

    /// The new-outfit progress (percent) of `activeMode`: "NewOutfitProgress" (40 when absent) in
    /// Normal, "NewOutfitProgressHeadShoot" (0 when absent) in Head_Shot.
    static int32_t GetNewOutfitProgress(const engine::PreferenceStore& prefs, GameMode activeMode);
    /// Stores the progress under the key of `activeMode`; false when the store refused it.
    static bool SetNewOutfitProgress(engine::PreferenceStore& prefs, GameMode activeMode, int32_t value);
    /// The same on the process-wide preference store (engine::Preferences).
    static int32_t GetNewOutfitProgress(GameMode activeMode);
    static bool SetNewOutfitProgress(GameMode activeMode, int32_t value);
    /// The progress of the mode in force (ProfileAssistant::ActiveGameMode) on the process-wide store.
    static int32_t NewOutfitProgress();
    static bool SetNewOutfitProgress(int32_t value);

    static engine::LoadResult<OutfitDataManager> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
