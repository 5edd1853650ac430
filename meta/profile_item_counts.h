#pragma once

#include "meta/item_counts.h"

namespace slowshot {

/// Counts read from the live profile (`CurrentUser::main()[id]`, which applies the starting inventory
/// on first read). Nothing is owned while no profile is loaded.
class ProfileItemCounts final : public IItemCounts {
public:
    int32_t GetItemCount(ItemID id) override;

    /// The instance the catalogue's profile-reading overloads use.
    static ProfileItemCounts& Live();
};

}  // namespace slowshot
