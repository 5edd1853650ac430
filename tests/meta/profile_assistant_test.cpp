/*
 * Checks how a ProfileAssistant component brings a profile to life, from the stored text if that
 * is accepted and as a new profile if not. Adding the component is enough to fill
 * CurrentUser::main(), so the tests prepare the store first and inspect main() and the store
 * afterwards. The clock decides when timers register, and the mission timer's start causes a new
 * profile's first save. Later tests clear the data, unlock levels and set the rated-game
 * preference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/current_user.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"
#include "meta/user_utils.h"
#include "profile_test_support.h"

namespace {

using metatest::TimeSpan;
using slowshot::CurrentUser;
using slowshot::GameMode;
using slowshot::ItemID;
using slowshot::ProfileAssistant;
using slowshot::TrueTime;
using slowshot::UserUtils;

class ProfileAssistantTest : public metatest::ProfileTest {
protected:
    ProfileAssistant& MakeAssistant(std::vector<slowshot::InitialItem> start = {}) {
        return engine::GameObject::Create("ProfileAssistant")
            .AddComponent<ProfileAssistant>(std::move(start));
    }
    void StoreProfileWithCoins(int32_t coins) {
        CurrentUser u("device-1");
        u.Set(ItemID::COIN, coins);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(UserUtils::WriteProfileOnDevice(u));
    }
};

TEST_F(ProfileAssistantTest, FirstStartOnAnEmptyStore) {
    StartClock();
    MakeAssistant({{ItemID::COIN, 100}, {ItemID::WEAPON_SINGLE_STEEL_BOW, 1}});
    CurrentUser& u = *CurrentUser::main();
    EXPECT_EQ(u.outfit, ItemID::OUTFIT_CLASSIC_WARRIOR);
    EXPECT_EQ(u.weapon, ItemID::WEAPON_SINGLE_STEEL_BOW);
    EXPECT_EQ(ProfileAssistant::ActiveGameMode(), GameMode::Normal);
    EXPECT_EQ(u.level(), 1);
    EXPECT_EQ(u[ItemID::COIN], 100);
    EXPECT_TRUE(u.dailyMissionSchedule.IsCountDown());

    auto stored = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(stored->dailyMissionSchedule.ExpiredTime, LocalStart() + TimeSpan::FromDays(1))
        << "the mission timer wrote the profile for the first time";
}

TEST_F(ProfileAssistantTest, LoadsTheStoredProfileAndRegistersItsTimersOnceLive) {
    StoreProfileWithCoins(42);
    MakeAssistant();
    EXPECT_EQ(CurrentUser::main()->inventory.at(ItemID::COIN), 42);
    EXPECT_EQ(TrueTime::taskCount(), 0u) << "the clock has not started";
    StartClock();
    // A loaded profile registers all four of its timers, while a new one registers two.
    EXPECT_EQ(TrueTime::taskCount(), 4u);
}

TEST_F(ProfileAssistantTest, RefusedProfileIsKeptBeforeTheNewOneOverwritesIt) {
    StoreProfileWithCoins(42);
    const std::string stored = store().GetString(UserUtils::userSaveKey, "");
    std::string tampered = stored;
    // The 10 characters of count="42" are swapped for others of equal length. The checksum kept in
    // the store still belongs to the old text, so the two disagree and the profile is refused.
    tampered.replace(tampered.find("count=\"42\""), 10, "count=\"99\"");
    store().SetString(UserUtils::userSaveKey, tampered);

    // With the clock running, the new profile's mission timer saves at once and overwrites the
    // main key, so the refused text has to be copied before that.
    StartClock();
    engine::ScopedLogCapture log;
    MakeAssistant();
    EXPECT_TRUE(CurrentUser::main()->inventory.empty());
    EXPECT_NE(store().GetString(UserUtils::userSaveKey), tampered) << "the new profile has been saved";
    EXPECT_EQ(store().GetString(UserUtils::userBackupKey), tampered);
    // The backup keeps the checksum that was stored with the profile, not one worked out afresh
    // from the changed text.
    EXPECT_EQ(store().GetString(UserUtils::userBackupCheckSumKey), UserUtils::CheckSum(stored));
    EXPECT_TRUE(log.Contains("kept under"));
}

TEST_F(ProfileAssistantTest, ClearDataStartsANewProfile) {
    StartClock();
    ProfileAssistant& assistant = MakeAssistant();
    // Saved as well as set, so that ClearData() has gems to remove both in memory and in the
    // store.
    CurrentUser::main()->Set(ItemID::GEM, 30);
    CurrentUser::main()->Save();

    assistant.ClearData();
    EXPECT_TRUE(CurrentUser::main()->inventory.empty());
    EXPECT_EQ(TrueTime::taskCount(), 2u) << "the old profile's timers left with it";
    auto stored = UserUtils::ReadProfileFromDevice();
    EXPECT_FALSE(stored->inventory.contains(ItemID::GEM));
}

TEST_F(ProfileAssistantTest, UnlockToLevel) {
    struct Case {
        const char* name;
        int32_t argument;
        size_t records;
        int32_t level;
    };
    // Unlocking to level n leaves a record for each level below it: 5 gives records 1 to 4, while
    // 1 or less gives none.
    const Case cases[] = {
        {"level 5", 5, 4, 5},
        {"level 1 clears", 1, 0, 1},
        {"below 1 clears", -3, 0, 1},
    };
    ProfileAssistant& assistant = MakeAssistant();
    CurrentUser& u = *CurrentUser::main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stray record for level 9 has to vanish in each case, which shows that the records
        // are replaced and not added to.
        u.sessionsNormal = {{9, {0, 1, 1}}};
        assistant.UnlockToLevel(c.argument);
        EXPECT_EQ(u.sessionsNormal.size(), c.records);
        EXPECT_EQ(u.level(), c.level);
        EXPECT_EQ(UserUtils::ReadProfileFromDevice()->sessionsNormal.size(), c.records) << "written";
    }

    // The last case left the Normal records empty, so any written there by mistake would show
    // below.
    assistant.gameMode = GameMode::Head_Shot;
    assistant.UnlockToLevel(3);
    EXPECT_EQ(u.level(), 3);
    EXPECT_EQ(u.sessionsHeadShot.size(), 2u);
    EXPECT_TRUE(u.sessionsNormal.empty()) << "the other mode is untouched";
}

TEST_F(ProfileAssistantTest, IsRatedGameIsAPreference) {
    EXPECT_FALSE(ProfileAssistant::IsRatedGame());
    ProfileAssistant::SetIsRatedGame(true);
    // The flag is stored as an integer under its own key, apart from the profile text.
    EXPECT_EQ(store().GetInt(ProfileAssistant::kIsRatedGameKey), 1);
    EXPECT_TRUE(ProfileAssistant::IsRatedGame());
    ProfileAssistant::SetIsRatedGame(false);
    EXPECT_FALSE(ProfileAssistant::IsRatedGame());
}

}  // namespace
