/*
 * Checks weapon ownership, feature unlocks, slow-motion scale and outfit progress when the
 * catalogues are asked without explicit counts, mode or store, and so must find them in
 * process-wide state. That state is the main user and the installed preference store; the fixture
 * swaps in an empty store, clears the user, and puts the store back afterwards. A test then starts
 * a profile, which makes itself the main user, and changes its mode, level or inventory to see the
 * answers follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "meta/current_user.h"
#include "meta/feature_unlock_config.h"
#include "meta/game_config.h"
#include "meta/gun_data_manager.h"
#include "meta/outfit_data_manager.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"

namespace configtest {
namespace {

using namespace slowshot;

/// The catalogue's questions asked of a live profile whose starting inventory holds the steel bow.
class CatalogueLiveProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory store goes in before anything else, so that neither the clock reset nor a
        // profile reads or writes the real preferences. The old store is kept for TearDown.
        previousStore_ = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        TrueTime::Reset();
        CurrentUser::SetMain(nullptr);
        auto r = GunDataManager::Parse(TinyWeaponConfig().dump(), "WeaponConfig.json");
        ASSERT_TRUE(r.ok()) << r.error;
        weapons_ = std::move(*r.value);
        // Shop opens at level 5; the tests below ask on both sides of that limit.
        unlocks_.featureUnlocks = {{"Shop", FeatureID::Shop, 5}};
    }
    void TearDown() override {
        // The user is detached while the memory store is still installed; only then does the
        // previous store return.
        CurrentUser::SetMain(nullptr);
        TrueTime::Reset();
        engine::Preferences::Install(std::move(previousStore_));
    }

    // Adding the component is enough to make the profile current; callers may ignore the returned
    // reference. The steel bow is passed as a starting item, not written to the inventory.
    ProfileAssistant& StartProfile() {
        return engine::GameObject::Create("Profile").AddComponent<ProfileAssistant>(
            std::vector<InitialItem>{{ItemID::WEAPON_SINGLE_STEEL_BOW, 1}});
    }

    engine::Engine engine_;
    engine::ScopedLogCapture quiet_;
    GunDataManager weapons_;
    FeatureUnlockConfig unlocks_;

private:
    std::unique_ptr<engine::PreferenceStore> previousStore_;
};

TEST_F(CatalogueLiveProfileTest, NothingIsOwnedBeforeAProfileIsLoaded) {
    EXPECT_TRUE(weapons_.GetOwnedGuns().empty());
    EXPECT_FALSE(unlocks_.IsUnlocked(FeatureID::Shop));  // level 1 in Normal
}

TEST_F(CatalogueLiveProfileTest, StartingInventoryCountsAsOwnedFromTheFirstQuery) {
    StartProfile();
    ASSERT_NE(CurrentUser::main(), nullptr);
    // The inventory has no entry for the bow yet, so the ownership seen below must come from the
    // starting items when the count is asked for.
    ASSERT_FALSE(CurrentUser::main()->inventory.contains(ItemID::WEAPON_SINGLE_STEEL_BOW));

    const auto owned = weapons_.GetOwnedGuns(0);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].id, ItemID::WEAPON_SINGLE_STEEL_BOW);
    const auto notOwned = weapons_.GetNotOwnedWeapons(std::vector{WeaponGroupID::Simple}, {});
    ASSERT_TRUE(notOwned.has_value());
    ASSERT_EQ(notOwned->size(), 1u);
    EXPECT_EQ((*notOwned)[0].id, ItemID::WEAPON_SINGLE_IRON_BOW);

    // With the iron bow added to the starting steel bow, nothing in the Simple group is left to
    // draw.
    CurrentUser::main()->Set(ItemID::WEAPON_SINGLE_IRON_BOW, 1);
    EXPECT_FALSE(weapons_.GetRandomNotOwnedWeapon(std::vector{WeaponGroupID::Simple}, {}).has_value());
}

TEST_F(CatalogueLiveProfileTest, ModeAndLevelComeFromTheProfile) {
    ProfileAssistant& assistant = StartProfile();
    GameConfig config;
    EXPECT_FALSE(unlocks_.IsUnlocked(FeatureID::Shop));
    EXPECT_NEAR(config.getShowTimeScale(5), 0.3f, 1e-5f);
    EXPECT_EQ(OutfitDataManager::NewOutfitProgress(), 40);

    assistant.UnlockToLevel(5);
    EXPECT_TRUE(unlocks_.IsUnlocked(FeatureID::Shop));

    // Progress is kept per mode, so the level 5 reached above does not carry over. The shop being
    // open here is therefore due to the mode and not to the level.
    assistant.gameMode = GameMode::Head_Shot;  // level 1 again there, yet every feature is open
    EXPECT_EQ(CurrentUser::main()->level(), 1);
    EXPECT_TRUE(unlocks_.IsUnlocked(FeatureID::Shop));
    EXPECT_NEAR(config.getShowTimeScale(5), 0.2f, 1e-5f);
    EXPECT_EQ(OutfitDataManager::NewOutfitProgress(), 0);
    OutfitDataManager::SetNewOutfitProgress(30);
    // The short form of the setter takes its mode from the profile, so only the Head_Shot key is
    // written and the Normal key stays absent.
    EXPECT_EQ(engine::Preferences::Store().GetInt("NewOutfitProgressHeadShoot"), 30);
    EXPECT_FALSE(engine::Preferences::Store().HasKey("NewOutfitProgress"));
}

}  // namespace
}  // namespace configtest
