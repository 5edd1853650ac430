/*
 * Checks that code reading services.user() sees and changes whichever profile is live at that
 * moment. InstallLiveProfile() sets up the view once per test, before any profile exists, and
 * CurrentUser::SetMain() supplies the profile behind it. The tests write on one side and read on
 * the other, also after a swap of profiles.
 */
#include <gtest/gtest.h>

#include "common/services/services.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "meta/current_user.h"
#include "meta/live_profile.h"
#include "support/engine_fixture.h"

namespace {

using slowshot::CurrentUser;

class LiveProfileTest : public testing_support::EngineTest {
protected:
    LiveProfileTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::InstallLiveProfile(services);
    }
    // The live profile is static and would otherwise outlast the fixture and reach the next test.
    ~LiveProfileTest() override { CurrentUser::SetMain(nullptr); }

    slowshot::Services services;
};

TEST_F(LiveProfileTest, TheGameReadsTheLiveProfile) {
    // Levels 1 and 2 complete, level 3 reached its checkpoint 2.
    auto user = CurrentUser::CreateDefault();
    for (int level = 1; level <= 2; ++level)
        user->UpdateLevelStatistic(level, [](slowshot::LevelStatistic& r) {
            r.current_checkpoint = 3;
            r.total_checkpoint = 3;
        });
    user->UpdateLevelStatistic(3, [](slowshot::LevelStatistic& r) {
        r.current_checkpoint = 2;
        r.total_checkpoint = 4;
        r.failedCount = 1;
    });
    CurrentUser::SetMain(std::move(user));

    slowshot::ICurrentUser& view = services.user();
    // Levels 1 and 2 stand at 3 of 3 and count as done; level 3 stands at 2 of 4, so it is the
    // current one and supplies the checkpoint.
    EXPECT_EQ(view.level(), 3);
    EXPECT_EQ(view.GetCheckPoint(), 2);
    EXPECT_EQ(view.FailedCount(3), 1);
    // A level without a record gives no value, which differs from a count of zero.
    EXPECT_EQ(view.FailedCount(9), std::nullopt);
    view.SetItem(slowshot::ItemID::GEM, 42);
    EXPECT_EQ((*CurrentUser::main())[slowshot::ItemID::GEM], 42);
}

TEST_F(LiveProfileTest, AProfileReplacedMidRunIsFollowed) {
    CurrentUser::SetMain(CurrentUser::CreateDefault());
    services.user().SetItem(slowshot::ItemID::COIN, 7);
    CurrentUser::SetMain(CurrentUser::CreateDefault());
    EXPECT_NE(services.user().GetItem(slowshot::ItemID::COIN), 7)
        << "the new profile's count, not the old one's";
}

TEST_F(LiveProfileTest, TheChosenModeIsTheProfilesAndSavedWithIt) {
    CurrentUser::SetMain(CurrentUser::CreateDefault());
    services.user().SetGameMode(slowshot::GameMode::Head_Shot);
    EXPECT_EQ(CurrentUser::main()->gameMode, slowshot::GameMode::Head_Shot);
    EXPECT_EQ(services.user().gameMode(), slowshot::GameMode::Head_Shot);
    services.user().Save();
    // Looks at the stored text itself, where the mode is a number: Head_Shot is 1.
    const std::string saved = engine::Preferences::Store().GetString("currentUser").value_or("");
    EXPECT_NE(saved.find("gameMode=\"1\""), std::string::npos) << saved;
}

}  // namespace
