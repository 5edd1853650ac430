/*
 * Exercises the outfit catalogue on a small parsed configuration: lookup, group position, owned
 * and unowned lists, and the stored progress towards a new outfit. Ownership is supplied by a fake
 * count object passed into the queries, so no profile is needed. Progress is tested first against
 * a store handed in directly and then against the process-wide one, which has to be put back at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config_test_support.h"
#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "meta/outfit_data_manager.h"

namespace configtest {
namespace {

using namespace slowshot;

// A parse failure is reported with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The caller then gets an empty catalogue, and its own checks fail after it.
OutfitDataManager MakeOutfits() {
    auto r = OutfitDataManager::Parse(TinyOutfitConfig().dump(), "OutfitConfig.json");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? std::move(*r.value) : OutfitDataManager{};
}

// Keeps the order of the list, so comparing the result also checks the order of the outfits.
std::vector<ItemID> Ids(const std::vector<OutfitData>& list) {
    std::vector<ItemID> ids;
    for (const auto& o : list) ids.push_back(o.id);
    return ids;
}

TEST(OutfitCatalogueTest, FindGroupAndOwnedOutfitsOfEveryGroup) {
    const OutfitDataManager outfits = MakeOutfits();
    ASSERT_NE(outfits.Find(ItemID::OUTFIT_ULTIMATE_DUSK_WARDEN), nullptr);
    EXPECT_EQ(outfits.Find(ItemID::OUTFIT_ULTIMATE_DUSK_WARDEN)->coin_price, 6000);
    EXPECT_EQ(outfits.Find(ItemID::OUTFIT_ULTIMATE_DUSK_WARDEN)->groupID, OutfitGroupID::Ultimate);
    EXPECT_EQ(outfits.Find(ItemID::OUTFIT_CLASSIC_GHOST), nullptr);
    EXPECT_EQ(outfits.GetOutfitType(ItemID::OUTFIT_BASE_1), 2);
    // 0 is also the position of the first group, so this answer alone does not tell an unknown
    // outfit from one in that group. Use Find to learn whether a record exists.
    EXPECT_EQ(outfits.GetOutfitType(ItemID::OUTFIT_CLASSIC_GHOST), 0);

    FakeItemCounts counts;
    // BASE_1 is owned first but listed last below: the result follows the order of the groups, not
    // the order of acquiring.
    counts.Own(ItemID::OUTFIT_BASE_1).Own(ItemID::OUTFIT_CLASSIC_KANA);
    // Unlike weapons, no outfit group is left out.
    EXPECT_EQ(Ids(outfits.GetOwnedOutfits(counts)),
              (std::vector{ItemID::OUTFIT_CLASSIC_KANA, ItemID::OUTFIT_BASE_1}));
    EXPECT_EQ(Ids(outfits.GetOwnedOutfits(0, counts)), (std::vector{ItemID::OUTFIT_CLASSIC_KANA}));
    EXPECT_TRUE(outfits.GetOwnedOutfits(3, counts).empty());
}

TEST(OutfitCatalogueTest, NotOwnedOutfitsAnswerNothingWhenNoneIsLeft) {
    const OutfitDataManager outfits = MakeOutfits();
    FakeItemCounts counts;
    counts.Own(ItemID::OUTFIT_CLASSIC_WARRIOR);
    auto list = outfits.GetNotOwnedOutfits(outfits.levelRewardIDs, outfits.ignoreItems, counts);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(Ids(*list), (std::vector{ItemID::OUTFIT_CLASSIC_KANA}));

    counts.Own(ItemID::OUTFIT_CLASSIC_KANA);
    engine::ScopedLogCapture log;
    // Once both level rewards are owned, the answer is an empty optional and not an empty list.
    EXPECT_FALSE(outfits.GetNotOwnedOutfits(outfits.levelRewardIDs, {}, counts).has_value());
    EXPECT_FALSE(outfits.GetRandomNotOwnedOutfits(outfits.levelRewardIDs, {}, counts).has_value());
    EXPECT_TRUE(log.Contains("Da co du het free outfit"));

    // The outfit is not owned but ignored, so nothing can be offered although not everything is
    // owned. The message is reserved for the case where everything is owned, so it must not
    // appear.
    const std::vector ignore{ItemID::OUTFIT_ULTIMATE_DUSK_WARDEN};
    // A fresh capture is needed, because the earlier one already holds the message this part must
    // not find.
    engine::ScopedLogCapture quiet;
    EXPECT_FALSE(outfits.GetRandomNotOwnedOutfits(outfits.spinGemIDs, ignore, counts).has_value());
    EXPECT_FALSE(quiet.Contains("Da co du het free outfit"));
}

TEST(OutfitCatalogueTest, NewOutfitProgressIsKeptPerMode) {
    engine::MemoryPreferenceStore prefs;
    // With nothing stored, the starting value depends on the mode: 40 in Normal and 0 in
    // Head_Shot.
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(prefs, GameMode::Normal), 40);
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(prefs, GameMode::Head_Shot), 0);

    ASSERT_TRUE(OutfitDataManager::SetNewOutfitProgress(prefs, GameMode::Head_Shot, 15));
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(prefs, GameMode::Head_Shot), 15);
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(prefs, GameMode::Normal), 40);
    EXPECT_EQ(prefs.GetInt("NewOutfitProgressHeadShoot"), 15);
    EXPECT_FALSE(prefs.HasKey("NewOutfitProgress"));

    // 120 is stored as it is, without a cap at 100, and the 15 of the other mode stays untouched.
    ASSERT_TRUE(OutfitDataManager::SetNewOutfitProgress(prefs, GameMode::Normal, 120));
    EXPECT_EQ(prefs.GetInt("NewOutfitProgress"), 120);
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(prefs, GameMode::Head_Shot), 15);
}

TEST(OutfitCatalogueTest, NewOutfitProgressUsesTheProcessStoreByDefault) {
    // Install hands back the store it replaces. It must be kept and reinstalled below, or later
    // tests would share this one.
    auto previous = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_EQ(OutfitDataManager::GetNewOutfitProgress(GameMode::Normal), 40);
    OutfitDataManager::SetNewOutfitProgress(GameMode::Normal, 55);
    EXPECT_EQ(engine::Preferences::Store().GetInt("NewOutfitProgress"), 55);
    engine::Preferences::Install(std::move(previous));
}

}  // namespace
}  // namespace configtest
