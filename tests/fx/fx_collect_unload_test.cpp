// Coins and gems in the air when their scene goes must still reach the profile.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;
using slowshot::ItemID;

class FxUnloadTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        RegisterGameScene();
    }
    void RegisterGameScene() {
        engine->RegisterScene("Game", [this](engine::Scene&) {
            NewPool();
            MakeManager();
        });
        ASSERT_TRUE(engine->LoadSceneNow("Game"));
    }
    /// The manager of the scene loaded now.
    slowshot::FxManager& Fx() { return *engine->FindFirstObjectOfType<slowshot::FxManager>(); }
};

TEST_F(FxUnloadTest, AReloadDuringTheFlightsCreditsAndSavesWhatWasStillInTheAir) {
    struct Case {
        const char* name;
        ItemID item;
        int value;
        bool fromIap;
        double reloadAt;  // seconds after the burst started
    };
    const Case cases[] = {
        {"before any landing", ItemID::COIN, 53, false, 0.2},
        {"after six landings", ItemID::COIN, 53, false, 2.0},
        {"gems half-way", ItemID::GEM, 25, false, 1.9},
        {"a purchase", ItemID::COIN, 2000, true, 1.0},
        {"after the last landing", ItemID::COIN, 53, false, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        RegisterGameScene();
        const int start = user()[c.item];
        int completions = 0;
        if (c.fromIap)
            Fx().OnCollectItemFromIAP(c.value, c.item, nullptr, 1.0f, [&] { ++completions; });
        else
            Fx().OnCollectItem(c.value, c.item, nullptr, 1.0f, [&] { ++completions; });
        StepTo(c.reloadAt);
        const int completionsBefore = completions;
        ASSERT_TRUE(engine->LoadScene("Game"));
        Step();
        EXPECT_EQ(user()[c.item], start + c.value);
        EXPECT_EQ(Saved(c.item), start + c.value) << "credited and saved";
        // The completion belongs to a screen of the scene that went; it is not run late.
        EXPECT_EQ(completions, completionsBefore);

        // Nothing of the old burst lands twice in the new scene.
        StepFor(3.0);
        EXPECT_EQ(user()[c.item], start + c.value);
        EXPECT_EQ(FlyingIcons(), 0u);
    }
}

TEST_F(FxUnloadTest, QuittingDuringTheFlightsCreditsAndSavesThem) {
    Fx().OnCollectItem(53, ItemID::COIN, nullptr, 1.0f);
    Fx().OnCollectItem(7, ItemID::GEM, nullptr, 1.0f);
    StepTo(1.8);  // four coins and four gems have landed
    const int savesBefore = store->profileSaves;
    engine::ScopedLogCapture log;
    engine.reset();
    EXPECT_EQ(Saved(ItemID::COIN), kStartCoins + 53);
    EXPECT_EQ(Saved(ItemID::GEM), kStartGems + 7);
    EXPECT_EQ(store->profileSaves, savesBefore + 1) << "one save for everything still in the air";
    EXPECT_TRUE(log.Contains("still in the air were credited"));
}

TEST_F(FxUnloadTest, AQuietSceneEndSavesNothing) {
    Fx().OnCollectItem(10, ItemID::COIN, nullptr, 1.0f);
    StepTo(3.0);
    const int saves = store->profileSaves;
    engine.reset();
    EXPECT_EQ(store->profileSaves, saves);
    EXPECT_EQ(Saved(ItemID::COIN), kStartCoins + 10);
}

}  // namespace
