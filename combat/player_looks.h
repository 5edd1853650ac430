#pragma once

#include <string>
#include <vector>

#include "meta/item_id.h"

namespace slowshot {

/// An outfit the player's skeleton can wear: `name` is the skin, `id` the outfit item.
struct PlayerOutfit {
    std::string name;
    ItemID id = ItemID::None;
};

/// One attachment a weapon look puts in a skeleton slot.
struct WeaponAttackment {
    std::string slot;
    std::string attackment;
};

/// How a weapon item looks in the player's hands: its attachments, and the projectile shown in
/// the player's bullet slot.
struct SpineWeapon {
    std::string name;
    ItemID weaponId = ItemID::None;
    std::vector<WeaponAttackment> attackments;
    std::string bulletAttackment;
};

}  // namespace slowshot
