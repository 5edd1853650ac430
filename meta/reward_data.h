#pragma once

#include <cstdint>

#include "common/item_id.h"

namespace slowshot {

/// One reward: an item and how many of it.
struct RewardData {
    ItemID itemID = ItemID::None;
    int32_t itemCount = 0;
};

}  // namespace slowshot
