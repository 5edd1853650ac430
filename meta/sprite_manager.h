#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/assets.h"
#include "meta/item_icon.h"

namespace slowshot {

/// One icon entry: the item and its picture. `name` is the item's member name, filled at load.
struct ItemSprite {
    std::string name;
    ItemID ID = ItemID::None;
    std::optional<ItemIcon> sprite;
};

/// The icon of every item that is shown, and the dimmed "locked" icon of weapons and outfits not
/// yet owned ("ConfigData/SpriteManager").
struct SpriteManager {
    std::vector<ItemSprite> itemSprites;
    std::vector<ItemSprite> lockedItemSprites;

    /// The picture of the first `itemSprites` entry for `id`, or null (the caller shows nothing).
    const ItemIcon* GetSprite(ItemID id) const;
    /// The picture of the first `lockedItemSprites` entry for `id`, or null.
    const ItemIcon* GetLockedSprite(ItemID id) const;

    /// Names every entry after its item and logs "@@@@@ thieu sprite NAME" (or "@@@@@ thieu locked
    /// sprite NAME") for an entry without a picture. Run by Parse.
    void Validate();

    /// Reads the asset: {"itemSprites": [{"ID": "COIN", "sprite": {icon}}, ...], "lockedItemSprites":
    /// [...]}. An entry may leave out its sprite (logged by Validate); a malformed one is refused.
    static engine::LoadResult<SpriteManager> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
