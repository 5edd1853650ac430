/*
 * Follows collected coins and gems from the call that launches them to the profile they end up in.
 * A call splits the amount into flights, each landing credits its share and saves, and the last
 * landing runs the completion. The fixture's stepping drives time, and the tests read the profile,
 * the save counter, the played sounds and the icons in the air between steps. Bursts share one
 * running flag, which the first landing lowers, so several tests look at the flag at chosen
 * moments. The rest cover amounts and items for which nothing flies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;
using slowshot::ItemID;

TEST_F(FxTest, EachLandingCreditsItsShareAndSavesAndTheLastCompletes) {
    struct Case {
        const char* name;
        ItemID item;
        int value;
        int flights;
    };
    const Case cases[] = {
        {"seven coins", ItemID::COIN, 7, 7},         {"ten coins", ItemID::COIN, 10, 10},
        {"fifty-three coins", ItemID::COIN, 53, 10}, {"two thousand coins", ItemID::COIN, 2000, 10},
        {"fifty-three gems", ItemID::GEM, 53, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save counter is compared with c.flights further down without a starting value, so
        // every case needs a restarted fixture with no saves on it.
        Restart();
        slowshot::FxManager& fx = MakeManager();
        const int start = user()[c.item];
        std::vector<int> counts;  // the profile's count after each save
        // The values of -1 stand for a completion that never ran. No real count can match them, so
        // a lost callback fails the checks below.
        int savesAtCompletion = -1, countAtCompletion = -1, savedAtCompletion = -1, completions = 0;
        fx.OnCollectItem(c.value, c.item, nullptr, 1.0f, [&] {
            // The state is copied inside the callback because only its value at that moment shows
            // the order. Read after the loop, the counts would look right even if the completion
            // had run before the last save.
            ++completions;
            savesAtCompletion = store->profileSaves;
            countAtCompletion = user()[c.item];
            savedAtCompletion = Saved(c.item);
        });
        EXPECT_EQ(FlyingIcons(), static_cast<size_t>(c.flights));
        for (int frame = 0; frame < 200; ++frame) {
            const int saves = store->profileSaves;
            Step();
            // A frame with two landings would add only one entry here. The size check after the
            // loop therefore also proves that no two landings share a frame.
            if (store->profileSaves != saves) counts.push_back(user()[c.item]);
        }
        const slowshot::CollectSplit split = slowshot::CollectSplit::Of(c.value);
        ASSERT_EQ(counts.size(), static_cast<size_t>(c.flights));
        int expected = start;
        for (int i = 0; i < c.flights; ++i) {
            // With 53 coins this climbs by 5 for nine landings and by 8 for the tenth, ending at
            // start + 53.
            expected += split.AmountOf(i);
            EXPECT_EQ(counts[i], expected) << "after landing " << i;
        }
        EXPECT_EQ(user()[c.item], start + c.value);
        EXPECT_EQ(store->profileSaves, c.flights);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(savesAtCompletion, c.flights) << "the completion comes after the last save";
        EXPECT_EQ(countAtCompletion, start + c.value);
        EXPECT_EQ(savedAtCompletion, start + c.value);
        EXPECT_EQ(audio.Played("Get_Coin"), c.item == ItemID::COIN ? c.flights : 0);
        EXPECT_EQ(FlyingIcons(), 0u);
        EXPECT_EQ(fx.flyingBursts(), 0u);
    }
}

TEST_F(FxTest, NothingToCollectCompletesAtOnce) {
    slowshot::FxManager& fx = MakeManager();
    for (int value : {0, -3}) {
        SCOPED_TRACE(value);
        // Raised by hand, because a flag that was down from the start would pass the check below
        // without the call having lowered it.
        fx.isCollectRunning = true;
        int completions = 0;
        fx.OnCollectItem(value, ItemID::COIN, nullptr, 1.0f, [&] { ++completions; });
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(fx.isCollectRunning);
        EXPECT_EQ(FlyingIcons(), 0u);
    }
    StepTo(3.0);
    EXPECT_EQ(user()[ItemID::COIN], kStartCoins);
    EXPECT_EQ(store->profileSaves, 0);
}

TEST_F(FxTest, FlightsLandOneTenthOfASecondApart) {
    slowshot::FxManager& fx = MakeManager();
    // Ten coins make ten flights of one, so one number serves for both the saves and the coins in
    // the table. Landing i is due at 1.5 + 0.1 x i seconds, the last at 2.4.
    fx.OnCollectItem(10, ItemID::COIN, nullptr, 1.0f);
    struct Check {
        double at;
        int landed;
        bool running;
    };
    // The first icon waits 0.5 s and flies 1 s; each next one starts 0.1 s later.
    const Check checks[] = {{0.0, 0, true},   {1.45, 0, true},  {1.55, 1, false},
                            {1.95, 5, false}, {2.35, 9, false}, {2.45, 10, false}};
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        StepTo(c.at);
        EXPECT_EQ(store->profileSaves, c.landed);
        EXPECT_EQ(user()[ItemID::COIN], kStartCoins + c.landed);
        EXPECT_EQ(fx.isCollectRunning, c.running);
    }
}

TEST_F(FxTest, FlightsRunOnRealTimeWhateverTheTimeScale) {
    slowshot::FxManager& fx = MakeManager();
    // A scale of zero stops scaled time altogether. Flights that counted in it would hang in the
    // air and credit nothing.
    engine::Time::SetTimeScale(0.0f);
    fx.OnCollectItem(10, ItemID::GEM, nullptr, 1.0f);
    StepTo(2.5);
    EXPECT_EQ(user()[ItemID::GEM], kStartGems + 10);
}

TEST_F(FxTest, FlightsStartFromTheGivenPointOrTheMainCamera) {
    slowshot::FxManager& fx = MakeManager();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition(engine::Vec3{3.0f, 2.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera>();
    auto& from = engine::GameObject::Create("RewardIcon");
    // Both this point and the camera lie off the z = 0 plane, at 7 and -10, so a start that kept
    // its source's depth would show up.
    from.transform().SetPosition(engine::Vec3{-1.0f, -2.0f, 7.0f});

    struct Case {
        const char* name;
        const engine::Transform* tfFrom;
        engine::Vec3 start;
    };
    const Case cases[] = {
        {"from the reward's icon, on the z = 0 plane", &from.transform(), {-1.0f, -2.0f, 0.0f}},
        {"without one, from the camera", nullptr, {3.0f, 2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.OnCollectItem(3, ItemID::COIN, c.tfFrom, 1.0f);
        const auto icons = engine->FindObjectsOfType<slowshot::Fx_ClampItem>();
        ASSERT_EQ(icons.size(), 3u);
        for (const auto* icon : icons) EXPECT_EQ(icon->transform().position(), c.start);
        // Three flights are down after 1.7 s. Without this wait the next case would find the old
        // icons together with its own and miss the count of three.
        StepFor(3.0);
    }
}

TEST_F(FxTest, PurchasesFlyFromAroundThePointWithoutRaisingTheFlagOrPlayingTheCoin) {
    slowshot::FxManager& fx = MakeManager();
    auto& from = engine::GameObject::Create("FreeCoins");
    from.transform().SetPosition(engine::Vec3{1.0f, 1.0f, 0.0f});
    int completions = 0;
    fx.OnCollectItemFromIAP(2000, ItemID::COIN, &from.transform(), 1.0f, [&] { ++completions; });
    EXPECT_FALSE(fx.isCollectRunning);
    const auto icons = engine->FindObjectsOfType<slowshot::Fx_ClampItem>();
    ASSERT_EQ(icons.size(), 10u);
    int shifted = 0;
    for (const auto* icon : icons) {
        const engine::Vec3 p = icon->transform().position();
        EXPECT_LE(std::fabs(p.x - 1.0f), 0.5f);
        EXPECT_LE(std::fabs(p.y - 1.0f), 0.5f);
        // An icon counts only when it is off the centre on both axes. More than five of ten shows
        // a real spread without demanding that every single icon misses the centre.
        shifted += p.x != 1.0f && p.y != 1.0f;
    }
    EXPECT_GT(shifted, 5);
    StepTo(3.0);
    EXPECT_EQ(user()[ItemID::COIN], kStartCoins + 2000);
    EXPECT_EQ(store->profileSaves, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(audio.Played("Get_Coin"), 0);
    EXPECT_FALSE(fx.isCollectRunning);
}

TEST_F(FxTest, OtherItemsAreCreditedAtOnceWithoutIcons) {
    slowshot::FxManager& fx = MakeManager();
    int completions = 0;
    fx.OnCollectItem(53, ItemID::VIDEO_ADS, nullptr, 1.0f, [&] { ++completions; });
    EXPECT_EQ(user()[ItemID::VIDEO_ADS], 53);
    // The amount is still split into ten shares with a save for each, although no icon flies and
    // no time is stepped.
    EXPECT_EQ(store->profileSaves, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fx.isCollectRunning);
    EXPECT_EQ(FlyingIcons(), 0u);
    EXPECT_TRUE(audio.sounds.empty());
}

TEST_F(FxTest, ACountNearItsLimitStopsThereInsteadOfWrappingNegative) {
    slowshot::FxManager& fx = MakeManager();
    const int32_t nearLimit = std::numeric_limits<int32_t>::max() - 5;
    user().Set(ItemID::GEM, nearLimit);
    // Twenty gems land as ten flights of 2 with room for only 5. The third landing is the first to
    // pass the limit, and the seven after it must leave the count there.
    fx.OnCollectItem(20, ItemID::GEM, nullptr, 1.0f);
    StepTo(3.0);
    EXPECT_EQ(user()[ItemID::GEM], std::numeric_limits<int32_t>::max());
}

TEST_F(FxTest, BurstsInTheAirKeepTheirOwnCountsAndShareTheFlag) {
    slowshot::FxManager& fx = MakeManager();
    int coinsDone = 0, gemsDone = 0;
    fx.OnCollectItem(10, ItemID::COIN, nullptr, 1.0f, [&] { ++coinsDone; });
    StepTo(0.3);
    // Launched 0.3 s after the coins, the gems land between 1.8 and 2.7 s and the coins between
    // 1.5 and 2.4 s. The check at 2.6 s thus falls after the last coin and before the last gem.
    fx.OnCollectItem(25, ItemID::GEM, nullptr, 1.0f, [&] { ++gemsDone; });
    EXPECT_EQ(fx.flyingBursts(), 2u);
    StepTo(1.55);  // the first coin has landed: the flag is down although the gems still fly
    EXPECT_FALSE(fx.isCollectRunning);
    StepTo(2.6);
    EXPECT_EQ(coinsDone, 1);
    EXPECT_EQ(gemsDone, 0);
    StepTo(3.0);
    EXPECT_EQ(gemsDone, 1);
    EXPECT_EQ(user()[ItemID::COIN], kStartCoins + 10);
    EXPECT_EQ(user()[ItemID::GEM], kStartGems + 25);
}

TEST_F(FxTest, ACompletionMayStartTheNextBurst) {
    slowshot::FxManager& fx = MakeManager();
    bool second = false;
    fx.OnCollectItem(2, ItemID::COIN, nullptr, 1.0f,
                     [&] { fx.OnCollectItem(3, ItemID::GEM, nullptr, 1.0f, [&] { second = true; }); });
    // The second coin lands at 1.6 s and its completion launches the gems, which raises the flag
    // again from inside that landing. The gems come down between about 3.1 and 3.3 s, well before
    // the next check.
    StepTo(1.65);
    EXPECT_TRUE(fx.isCollectRunning) << "the new burst's flag is not lowered by the old landing";
    StepTo(4.0);
    EXPECT_TRUE(second);
    EXPECT_EQ(user()[ItemID::GEM], kStartGems + 3);
}

}  // namespace
