#include <gtest/gtest.h>

#include <memory>

#include "common/services/services.h"
#include "engine/core/log.h"
#include "support/fakes.h"

namespace {

using slowshot::Services;

TEST(ServicesTest, EachStandInKeepsTheGameGoingAndSaysSoOnce) {
    engine::ScopedLogCapture log;
    Services services;
    services.audio().PlaySound("Button_Click");
    services.audio().PlayMusic("Nhac_Menu");
    services.analytics().LogEvent("xplay_level_1");
    services.popups().OpenPopup("PopupGameWin");
    // Both start opposite to the expected outcome, so the checks can pass only if the callback ran
    // and passed false.
    bool answered = false, rewarded = true;
    services.rewardedVideo().ShowRewardBasedVideo([&](bool r) {
        answered = true;
        rewarded = r;
    });
    EXPECT_TRUE(answered) << "every request gets its one answer";
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(services.remoteConfig().GetIntValue("android_version", 7), 7);
    EXPECT_FALSE(services.remoteConfig().IsInit());
    EXPECT_EQ(services.user().level(), 1);

    int audioLines = 0;
    for (const auto& line : log.lines()) audioLines += line.rfind("audio:", 0) == 0;
    EXPECT_EQ(audioLines, 1) << "said once, however often it stood in";
    EXPECT_TRUE(log.Contains("analytics:"));
    EXPECT_TRUE(log.Contains("rewarded video:"));
}

TEST(ServicesTest, AnInstalledPartServesWhileItLivesThenTheStandInAgain) {
    Services services;
    auto fake = std::make_unique<testing_support::FakeServices>();
    // The handle does not own the fake; the unique_ptr does, which is what lets the reset below
    // end the part while it is still installed.
    services.Install(slowshot::InterfaceHandle<slowshot::IAudio>(*fake));
    EXPECT_TRUE(services.IsInstalled<slowshot::IAudio>());
    services.audio().PlaySound("Enemy_Hit");
    EXPECT_EQ(fake->sounds, (std::vector<std::string>{"Enemy_Hit"}));

    fake.reset();  // a part that goes (its scene unloads, the program ends) is not called again
    EXPECT_FALSE(services.IsInstalled<slowshot::IAudio>());
    services.audio().PlaySound("Enemy_Hit");
}

TEST(ServicesTest, OwnedPartsLiveAsLongAsTheServices) {
    Services services;
    auto part = std::make_shared<testing_support::FakeServices>();
    // A weak pointer does not keep the part alive, and the shared one is moved away in the next
    // line, so the part can live on only through the services.
    std::weak_ptr<testing_support::FakeServices> watch = part;
    services.Own<slowshot::IAnalytics>(std::move(part));
    services.analytics().LogEvent("level_up");
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(services.IsInstalled<slowshot::IAnalytics>());
}

}  // namespace

namespace {

// Without the real parts the settings screen still switches: the stand-ins keep the choice.
TEST(ServicesTest, StandInsKeepTheSettingsSwitches) {
    engine::ScopedLogCapture log;
    Services services;
    services.audio().ChangeSFXVolume(0.0f);
    // Above the range on purpose: 2.0 has to be stored as 1.0, while the 0.0 for sound effects is
    // a valid value and must be kept as it is.
    services.audio().ChangeMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(services.audio().soundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(services.audio().musicVolume(), 1.0f) << "clamped to 0..1";
    EXPECT_TRUE(services.haptics().hapticsEnabled());
    services.haptics().SetHapticsEnabled(false);
    EXPECT_FALSE(services.haptics().hapticsEnabled());
    services.user().SetGameMode(slowshot::GameMode::Head_Shot);
    EXPECT_EQ(services.user().gameMode(), slowshot::GameMode::Head_Shot);
    EXPECT_TRUE(services.backend().playerId().empty());
    services.storePage().OpenStorePage();
    // The second call must work without a second log line.
    services.storePage().OpenStorePage();
    int storeLines = 0;
    for (const auto& line : log.lines()) storeLines += line.rfind("store page:", 0) == 0;
    EXPECT_EQ(storeLines, 1);
}

}  // namespace
