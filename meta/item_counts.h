#pragma once

#include <cstdint>

#include "common/item_id.h"

namespace slowshot {

/// Reads inventory counts for the catalogue's ownership questions; the live profile answers
/// (CurrentUser.main[id]). An item is owned when its count is above 0.
class IItemCounts {
public:
    virtual ~IItemCounts() = default;
    /// Not const: the first read of an item may apply the starting inventory.
    virtual int32_t GetItemCount(ItemID id) = 0;

    bool IsOwned(ItemID id) { return GetItemCount(id) > 0; }
};

}  // namespace slowshot
