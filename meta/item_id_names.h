#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/item_id.h"

namespace slowshot {

/// The member name of an item ("WEAPON_SINGLE_STEEL_BOW"), or "" for a value that is no member.
std::string_view ItemIDName(ItemID id);
/// The member with that exact name; data files name items this way.
std::optional<ItemID> ItemIDFromName(std::string_view name);
/// Every member in declaration order, `None` last.
std::span<const ItemID> AllItemIDs();

/// Outfits are the ids 10 to 299; the daily gift tells outfits from weapons by "below 300".
constexpr bool IsOutfitItem(ItemID id) {
    const auto v = static_cast<int32_t>(id);
    return v >= 10 && v < 300;
}
/// Weapons are the ids 300 to 1199: the player's, the bosses', the enemies' and the trap's.
constexpr bool IsWeaponItem(ItemID id) {
    const auto v = static_cast<int32_t>(id);
    return v >= 300 && v < 1200;
}

}  // namespace slowshot
