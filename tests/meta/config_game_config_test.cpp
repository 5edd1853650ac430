/*
 * Checks the GameConfig rules that other code builds on: the time scale for each mode, the default
 * values, and how Parse treats fields that are missing, of the wrong type or out of range. The
 * first tests work on objects made in place; the later ones pass JSON text to Parse and compare
 * the result with the log. The three kinds of bad input end differently: missing and mistyped
 * fields keep their default with a log line, while a value out of range refuses the whole file.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "meta/game_config.h"

namespace configtest {
namespace {

using slowshot::GameConfig;
using slowshot::GameMode;

TEST(GameConfigTest, ShowTimeScaleGrowsWithTheChapterInNormalUpToPointFour) {
    struct Case {
        const char* name;
        GameMode mode;
        int chapter;
        float expected;
    };
    const Case cases[] = {
        {"normal chapter 0", GameMode::Normal, 0, 0.2f},
        {"normal chapter 5", GameMode::Normal, 5, 0.3f},
        {"normal chapter 9", GameMode::Normal, 9, 0.38f},
        {"normal chapter 10 reaches the cap", GameMode::Normal, 10, 0.4f},
        {"normal chapter 30 stays at the cap", GameMode::Normal, 30, 0.4f},
        {"normal negative chapter counts as 0", GameMode::Normal, -3, 0.2f},
        {"head shot chapter 0", GameMode::Head_Shot, 0, 0.2f},
        {"head shot ignores the chapter", GameMode::Head_Shot, 12, 0.2f},
    };
    const GameConfig config;  // slowTimeScale 0.2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A small tolerance is used because values such as 0.02 have no exact float form.
        EXPECT_NEAR(config.getShowTimeScale(c.mode, c.chapter), c.expected, 1e-5f);
    }
}

// The cap belongs to Normal alone: with 0.5 configured, Head_Shot returns 0.5 unchanged, while
// Normal is cut to 0.4 even at chapter 0.
TEST(GameConfigTest, HeadShotUsesTheConfiguredScaleEvenAboveTheNormalCap) {
    GameConfig config;
    config.slowTimeScale = 0.5f;
    EXPECT_FLOAT_EQ(config.getShowTimeScale(GameMode::Head_Shot, 3), 0.5f);
    EXPECT_FLOAT_EQ(config.getShowTimeScale(GameMode::Normal, 0), 0.4f);
}

// These numbers are also what Parse falls back on, so changing one changes the game for any asset
// that leaves that field out.
TEST(GameConfigTest, NewConfigHasTheDesignedDefaults) {
    const GameConfig c;
    EXPECT_EQ(c.ShowShopEndGameLevels, 10);
    EXPECT_EQ(c.OutfitProgressPerLevel, 10);
    EXPECT_EQ(c.OutfitProgressPerBossLevel, 20);
    EXPECT_EQ(c.OutfitProgressPerLevelHeadShot, 5);
    EXPECT_EQ(c.OutfitProgressPerBossLevelHeadShot, 10);
    EXPECT_EQ(c.getRebornCount(), 1);
    EXPECT_FLOAT_EQ(c.slowTimeScale, 0.2f);
    EXPECT_EQ(c.BossRewardCoinNormal, 250);
    EXPECT_EQ(c.BossRewardCoinHeadShot, 350);
    EXPECT_EQ(c.EnemyRewardCoinNormal, 10);
    EXPECT_EQ(c.EnemyRewardCoinHeadShot, 15);
}

TEST(GameConfigTest, AssetOverridesOnlyTheFieldsItSets) {
    engine::ScopedLogCapture log;
    auto r = GameConfig::Parse(R"({"RebornCountPerLevel": 3, "slowTimeScale": 0.25})",
                               "ConfigData/GameConfig.json");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->getRebornCount(), 3);
    EXPECT_FLOAT_EQ(r.value->slowTimeScale, 0.25f);
    // The member is BossRewardCoinHeadShot, but its key in the file ends in HeadShoot, as the
    // message below shows; an asset has to use the key's spelling.
    EXPECT_EQ(r.value->BossRewardCoinHeadShot, 350);
    // Every field left out is said to fall back on its default.
    EXPECT_TRUE(log.Contains(
        "ConfigData/GameConfig.json: field 'BossRewardCoinHeadShoot' is missing; using the default 350"));
    EXPECT_FALSE(log.Contains("'RebornCountPerLevel'"));
}

TEST(GameConfigTest, WrongTypeKeepsTheDefaultAndSaysSo) {
    engine::ScopedLogCapture log;
    auto r = GameConfig::Parse(R"({"slowTimeScale": "fast", "EnemyRewardCoinNormal": 2.5})",
                               "ConfigData/GameConfig.json");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FLOAT_EQ(r.value->slowTimeScale, 0.2f);
    EXPECT_EQ(r.value->EnemyRewardCoinNormal, 10);
    EXPECT_TRUE(
        log.Contains("ConfigData/GameConfig.json: field 'slowTimeScale' should be a number, not a string; "
                     "using the default 0.2"));
    EXPECT_TRUE(
        log.Contains("field 'EnemyRewardCoinNormal' should be a 32-bit integer, not a decimal number; "
                     "using the default 10"));
}

// A number of the right type but outside its range makes Parse fail instead of using the default.
// For the time scale 0 is excluded and 1 is still allowed.
TEST(GameConfigTest, ValuesOutOfRangeAreRefused) {
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"time scale 0 would freeze aiming", R"({"slowTimeScale": 0})", "'slowTimeScale' must lie in (0, 1]"},
        {"time scale above 1", R"({"slowTimeScale": 1.5})", "'slowTimeScale' must lie in (0, 1]"},
        {"negative revives", R"({"RebornCountPerLevel": -1})", "'RebornCountPerLevel' is -1"},
        {"shop period below -1", R"({"ShowShopEndGameLevels": -2})", "'ShowShopEndGameLevels' is -2"},
    };
    engine::ScopedLogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = GameConfig::Parse(c.json, "ConfigData/GameConfig.json");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(std::string("ConfigData/GameConfig.json: field ") + c.field),
                  std::string::npos)
            << r.error;
    }
}

}  // namespace
}  // namespace configtest
