/*
 * Checks the rule that decides whether a feature is open to the player, on a config built in
 * memory, so neither files nor the loader take part.
 */
#include <gtest/gtest.h>

#include "meta/feature_unlock_config.h"

namespace configtest {
namespace {

using slowshot::FeatureID;
using slowshot::FeatureUnlockConfig;
using slowshot::GameMode;

// The two Shop entries are there to show which one counts: level 6 is enough for 5 but not for 50,
// so the case at level 6 passes only if the first entry is used.
FeatureUnlockConfig MakeConfig() {
    FeatureUnlockConfig c;
    c.featureUnlocks = {
        {"Shop", FeatureID::Shop, 5},
        {"Daily Gift", FeatureID::DailyGift, 2},
        {"Shop again", FeatureID::Shop, 50},  // only the first entry of a feature counts
    };
    return c;
}

// In Normal the level has to reach the unlock level, so 5 opens a feature set to 5 and 4 does not.
// Head_Shot opens it whatever the level, even 0, and a feature without an entry is open too.
TEST(FeatureUnlockTest, IsUnlockedByLevelInNormalAndAlwaysInHeadShot) {
    struct Case {
        const char* name;
        FeatureID feature;
        GameMode mode;
        int level;
        bool expected;
    };
    const Case cases[] = {
        {"below the unlock level", FeatureID::Shop, GameMode::Normal, 4, false},
        {"at the unlock level", FeatureID::Shop, GameMode::Normal, 5, true},
        {"above the unlock level", FeatureID::Shop, GameMode::Normal, 9, true},
        {"first entry of a feature wins", FeatureID::Shop, GameMode::Normal, 6, true},
        {"daily gift at level 1", FeatureID::DailyGift, GameMode::Normal, 1, false},
        {"head shot at level 1", FeatureID::Shop, GameMode::Head_Shot, 1, true},
        {"head shot even below every level", FeatureID::DailyGift, GameMode::Head_Shot, 0, true},
        {"a feature without entry is not held back", FeatureID::LeaderBoard, GameMode::Normal, 1, true},
    };
    const FeatureUnlockConfig config = MakeConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config.IsUnlocked(c.feature, c.mode, c.level), c.expected);
    }
}

}  // namespace
}  // namespace configtest
