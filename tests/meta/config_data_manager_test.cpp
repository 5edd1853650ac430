/*
 * Checks that ConfigDataManager loads an asset on first access, keeps it, tries again after a
 * failure and forgets everything on Clear. Each test points the asset root at its own scratch
 * folder and then edits files between two calls. Whether the second call shows the old or the new
 * content tells a kept asset from a fresh read.
 */
#include <gtest/gtest.h>

#include "config_test_support.h"
#include "engine/core/log.h"
#include "meta/config_data_manager.h"

namespace configtest {
namespace {

using slowshot::ConfigDataManager;

TEST(ConfigDataManagerTest, SecondAccessReturnsTheSameAssetWithoutLoadingAgain) {
    TempAssetRoot root;
    root.Write("ConfigData/GameConfig", R"({"RebornCountPerLevel": 2})");
    root.Write("ConfigData/WeaponConfig", TinyWeaponConfig().dump());
    engine::ScopedLogCapture quiet;
    ConfigDataManager manager;
    const auto* config = manager.GetGameConfig();
    auto* weapons = manager.GetWeaponDataManager();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(weapons, nullptr);

    // Changing or removing the files now must not matter: the loaded assets are kept.
    root.Write("ConfigData/GameConfig", R"({"RebornCountPerLevel": 7})");
    root.Remove("ConfigData/WeaponConfig");
    EXPECT_EQ(manager.GetGameConfig(), config);
    // The file says 7 by now, so reading 2 shows that the getter did not go back to it.
    EXPECT_EQ(manager.GetGameConfig()->getRebornCount(), 2);
    EXPECT_EQ(manager.GetWeaponDataManager(), weapons);
}

// A failure is not remembered: the getter returns null and logs the reason, and the next call
// reads the file that has been written in the meantime.
TEST(ConfigDataManagerTest, FailedLoadLeavesThePropertyEmptyAndIsTriedAgain) {
    TempAssetRoot root;
    ConfigDataManager manager;
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(manager.GetOutfitDataManager(), nullptr);
        EXPECT_TRUE(log.Contains("ConfigData/OutfitConfig.json: cannot open file"));
    }
    root.Write("ConfigData/OutfitConfig", TinyOutfitConfig().dump());
    ASSERT_NE(manager.GetOutfitDataManager(), nullptr);
    EXPECT_EQ(manager.GetOutfitDataManager()->outfitGroups.size(), 3u);
}

TEST(ConfigDataManagerTest, LoadAllReportsEveryAssetThatFailed) {
    TempAssetRoot root;
    // An empty object is enough here, because GameConfig falls back on a default for each field
    // left out.
    root.Write("ConfigData/GameConfig", "{}");
    root.Write("ConfigData/WeaponConfig", TinyWeaponConfig().dump());
    // This file exists but holds a number where a list belongs, so the report has to cover both
    // missing files and bad content. One failure must not stop the assets after it from loading.
    root.Write("ConfigData/OutfitConfig", R"({"outfitGroups": 3})");
    engine::ScopedLogCapture quiet;
    ConfigDataManager manager;
    const auto report = manager.LoadAll();
    EXPECT_FALSE(report.ok());
    // Feature unlocks, outfits, sprites, gifts and menu poses fail; game config and weapons load.
    EXPECT_EQ(report.errors.size(), 5u) << report.Message();
    EXPECT_NE(report.Message().find("ConfigData/OutfitConfig.json: field 'outfitGroups' should be an array"),
              std::string::npos)
        << report.Message();
    EXPECT_NE(manager.GetGameConfig(), nullptr);
    EXPECT_NE(manager.GetWeaponDataManager(), nullptr);
}

TEST(ConfigDataManagerTest, ClearForgetsTheLoadedAssets) {
    TempAssetRoot root;
    root.Write("ConfigData/GameConfig", R"({"RebornCountPerLevel": 2})");
    engine::ScopedLogCapture quiet;
    ConfigDataManager manager;
    ASSERT_EQ(manager.GetGameConfig()->getRebornCount(), 2);
    root.Write("ConfigData/GameConfig", R"({"RebornCountPerLevel": 4})");
    manager.Clear();
    // The config is fetched again after Clear instead of through an earlier pointer; the value 4
    // can only come from a second read.
    EXPECT_EQ(manager.GetGameConfig()->getRebornCount(), 4);
}

}  // namespace
}  // namespace configtest
