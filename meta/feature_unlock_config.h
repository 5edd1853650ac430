#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_mode.h"
#include "engine/core/assets.h"
#include "meta/config_reader.h"

namespace slowshot {

/// The menu features that open with progress.
enum class FeatureID : int32_t {
    Story = 0,
    Base = 1,
    Missions = 2,
    Outfits = 3,
    Weapons = 4,
    DailyGift = 5,
    Shop = 6,
    LeaderBoard = 7,
};

/// Every FeatureID with the name data files use.
std::span<const EnumName<FeatureID>> FeatureIDNames();

/// One feature and the level that opens it.
struct FeatureUnlock {
    std::string name;
    FeatureID featureID = FeatureID::Story;
    /// The level the player must have reached (User.level), at least 1.
    int32_t unlockLevel = 1;
};

/// Which menu features open at which level ("ConfigData/FeatureUnlockConfig"). The asset holds
/// exactly one entry per feature; a load with a feature missing or listed twice is refused.
struct FeatureUnlockConfig {
    using FeatureID = slowshot::FeatureID;

    std::vector<FeatureUnlock> featureUnlocks;

    /// Always true in Head_Shot; in Normal, true once `userLevel` (User.level of the active mode)
    /// reaches the feature's unlock level. A feature without an entry counts as unlocked, so a
    /// gap in the data never locks the player out.
    bool IsUnlocked(FeatureID feature, GameMode activeMode, int32_t userLevel) const;
    /// The same for the live profile: the mode in force and `CurrentUser::main()->level()` (level 1
    /// while no profile is loaded).
    bool IsUnlocked(FeatureID feature) const;
    /// The first entry for the feature, or null.
    const FeatureUnlock* Find(FeatureID feature) const;

    static engine::LoadResult<FeatureUnlockConfig> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
