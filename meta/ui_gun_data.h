#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/item_id.h"
#include "engine/core/assets.h"

namespace slowshot {

/// A weapon and the player-character animation that shows it held in menus.
struct UIGunValue {
    std::string name;
    ItemID gunId = ItemID::None;
    /// Animation name in the player skeleton.
    std::string anim;
};

/// Weapon -> menu pose ("ConfigData/UIGunData").
struct UIGunData {
    std::vector<UIGunValue> listUIGunValues;

    /// The first entry for the weapon, or null.
    const UIGunValue* Find(ItemID gunId) const;

    static engine::LoadResult<UIGunData> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
