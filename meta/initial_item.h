#pragma once

#include <cstdint>

#include "common/item_id.h"

namespace slowshot {

/// One entry of the starting inventory: a new player's count of `type`, applied on its first read.
struct InitialItem {
    ItemID type = ItemID::None;
    int32_t initialCount = 0;
};

}  // namespace slowshot
