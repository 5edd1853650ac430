#pragma once

#include <string>
#include <vector>

#include "common/item_id.h"

namespace slowshot {

/// An outfit the player's skeleton can wear: `name` is the skin, `id` the outfit item.
struct PlayerOutfit {
    std::string name;
    ItemID id = ItemID::None;
};

/// One attachment a weapon look puts in a skeleton slot.
struct SlotAttachment {
    std::string slot;
    std::string attachment;
};

/// How a weapon item looks in the player's hands: its attachments, and the projectile shown in
/// the player's bullet slot.
struct WeaponLook {
    std::string name;
    ItemID weaponId = ItemID::None;
    std::vector<SlotAttachment> attachments;
    std::string bulletAttachment;
};

}  // namespace slowshot
