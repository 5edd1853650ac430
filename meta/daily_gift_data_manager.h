#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/assets.h"
#include "meta/reward_data.h"

namespace slowshot {

/// One gift day: `values[i]` of `items[i]`.
struct DailyGiftData {
    std::vector<ItemID> items;
    std::vector<int32_t> values;

    /// The day's gifts as reward pairs.
    std::vector<RewardData> Rewards() const;
};

/// The seven-day gift table ("ConfigData/DailyGiftDataManager"); position 0 is day 1.
struct DailyGiftDataManager {
    static constexpr int kDays = 7;

    std::vector<DailyGiftData> dailyGiftDataCollection;

    /// The gift of `day` (1-based), or null outside 1..7.
    const DailyGiftData* GetDay(int day) const;

    /// Refuses a table without exactly seven days, a day whose lists differ in length or are
    /// empty, amounts below 1, and items that are neither currency, outfit nor weapon.
    static engine::LoadResult<DailyGiftDataManager> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
