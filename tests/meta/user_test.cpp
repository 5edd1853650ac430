/*
 * Exercises player profiles against the store and fixtures set up by the shared test base: level
 * and checkpoint arithmetic, inventory reads and writes, the coin callback and saving. Plain
 * records are tested on a User or a detached CurrentUser. The cases that depend on game mode or
 * starting items first create a ProfileAssistant, then go through CurrentUser::main(). Mode and
 * starting inventory therefore reach the profile from the assistant, not from arguments. The last
 * test shows that saving also depends on which profile is the live one.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "meta/current_user.h"
#include "meta/profile_assistant.h"
#include "meta/user_utils.h"
#include "profile_test_support.h"

namespace {

using slowshot::CurrentUser;
using slowshot::GameMode;
using slowshot::ItemID;
using slowshot::LevelStatistic;
using slowshot::ProfileAssistant;
using slowshot::User;

// The values are failures, current checkpoint and total checkpoints. A record is complete once
// current reaches total, so 1 of 1 is done and 0 of 1 is open.
LevelStatistic Done() { return {0, 1, 1}; }
LevelStatistic Open() { return {0, 0, 1}; }

class UserTest : public metatest::ProfileTest {
protected:
    // The assistant has to exist before a test reads the mode or the starting items through the
    // profile.
    ProfileAssistant& MakeAssistant(std::vector<slowshot::InitialItem> start = {}) {
        return engine::GameObject::Create("ProfileAssistant")
            .AddComponent<ProfileAssistant>(std::move(start));
    }
};

TEST_F(UserTest, LevelIsOnePastTheHighestCompleteLevel) {
    struct Case {
        const char* name;
        std::map<int32_t, LevelStatistic> sessions;
        int32_t level;
    };
    // The level comes from the highest complete key plus one: with 3 done and 4 and 9 open it is
    // 4. INT32_MAX stays as it is, because adding one would overflow.
    const Case cases[] = {
        {"no records", {}, 1},
        {"1 complete, 2 incomplete", {{1, Done()}, {2, Open()}}, 2},
        {"1, 2 and 5 complete, gaps do not matter", {{1, Done()}, {2, Done()}, {5, Done()}}, 6},
        {"only incomplete records", {{1, Open()}, {2, Open()}}, 1},
        {"complete below an incomplete one", {{3, Done()}, {4, Open()}, {9, Open()}}, 4},
        {"checkpoints beyond the total count as complete", {{2, {0, 5, 3}}}, 3},
        {"a record at the top of the range", {{INT32_MAX, Done()}}, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User u;
        u.sessionsNormal = c.sessions;
        EXPECT_EQ(u.level(), c.level);
    }
}

TEST_F(UserTest, CheckpointsConcernTheCurrentLevelOnly) {
    User u;
    EXPECT_EQ(u.GetCheckPoint(), 0);
    u.SetCheckPoint(2);
    EXPECT_TRUE(u.sessionsNormal.empty()) << "SetCheckPoint without a record adds none";

    // Level 1 is complete, so the current level is 2 and both calls must touch record 2, leaving
    // record 1 at its checkpoint of 1.
    u.sessionsNormal = {{1, Done()}, {2, {1, 1, 4}}};
    EXPECT_EQ(u.GetCheckPoint(), 1);
    u.SetCheckPoint(3);
    EXPECT_EQ(u.sessionsNormal.at(2).current_checkpoint, 3);
    EXPECT_EQ(u.sessionsNormal.at(1).current_checkpoint, 1);
}

TEST_F(UserTest, HeadShotModeWorksOnItsOwnRecords) {
    ProfileAssistant& assistant = MakeAssistant();
    CurrentUser& u = *CurrentUser::main();
    u.sessionsNormal = {{1, Done()}, {2, Done()}, {3, {0, 2, 5}}};

    assistant.gameMode = GameMode::Head_Shot;
    EXPECT_EQ(u.level(), 1);
    EXPECT_EQ(u.GetCheckPoint(), 0);
    // Head-shot records start empty, hence level 1 before this call. The update creates record 1
    // with a total of 1, so setting its checkpoint to 1 completes it and the level becomes 2.
    u.UpdateLevelStatistic(1, [](LevelStatistic& s) { s.current_checkpoint = 1; });
    EXPECT_EQ(u.level(), 2);
    EXPECT_EQ(u.sessionsHeadShot.size(), 1u);

    assistant.gameMode = GameMode::Normal;
    // Levels 1 and 2 are done and level 3 stands at 2 of 5, so switching back must find level 3
    // and checkpoint 2, untouched by the head-shot update.
    EXPECT_EQ(u.level(), 3);
    EXPECT_EQ(u.GetCheckPoint(), 2);
    EXPECT_EQ(u.sessionsNormal.size(), 3u);
}

TEST_F(UserTest, UpdateLevelStatisticCreatesADefaultRecordAndDoesNotSave) {
    CurrentUser u("device-1");
    u.UpdateLevelStatistic(4, [](LevelStatistic& s) { ++s.failedCount; });
    // The second call must find the record made by the first, giving a count of 2 and not a fresh
    // record at 1.
    u.UpdateLevelStatistic(4, [](LevelStatistic& s) { ++s.failedCount; });
    const LevelStatistic& s = u.sessionsNormal.at(4);
    EXPECT_EQ(s.failedCount, 2);
    EXPECT_EQ(s.current_checkpoint, 0);
    EXPECT_EQ(s.total_checkpoint, 1);
    EXPECT_FALSE(store().HasKey(slowshot::UserUtils::userSaveKey));
}

TEST_F(UserTest, StartingInventoryIsAppliedOnFirstRead) {
    // COIN is listed twice on purpose: 100 must be used and 999 ignored.
    MakeAssistant({{ItemID::COIN, 100}, {ItemID::WEAPON_SINGLE_STEEL_BOW, 1}, {ItemID::COIN, 999}});
    CurrentUser& u = *CurrentUser::main();
    EXPECT_TRUE(u.inventory.empty());

    // Reading through the index operator has a side effect: it copies the starting count into the
    // inventory, which was still empty on the line before.
    EXPECT_EQ(u[ItemID::COIN], 100) << "the first matching entry wins";
    EXPECT_EQ(u.inventory.at(ItemID::COIN), 100);
    EXPECT_GT(u[ItemID::WEAPON_SINGLE_STEEL_BOW], 0) << "the starting weapon counts as owned";

    EXPECT_EQ(u[ItemID::GEM], 0);
    EXPECT_FALSE(u.inventory.contains(ItemID::GEM)) << "an item in neither list is not added";

    u.Set(ItemID::COIN, 5);
    EXPECT_EQ(u[ItemID::COIN], 5) << "a touched item keeps its own count";
}

TEST_F(UserTest, CountsWithoutAnAssistantStartAtZero) {
    CurrentUser u("device-1");
    EXPECT_EQ(u[ItemID::COIN], 0);
    EXPECT_TRUE(u.inventory.empty());
}

TEST_F(UserTest, AssigningCoinsReportsTheNewBalance) {
    struct Case {
        const char* name;
        ItemID item;
        int32_t before;
        int32_t assigned;
        std::vector<int32_t> reported;
    };
    // The callback receives the balance after the assignment: going from 500 to 300 reports 300,
    // not -200. A new balance of 0 leaves the list empty.
    const Case cases[] = {
        {"spending reports the balance, not the difference", ItemID::COIN, 500, 300, {300}},
        {"earning reports the balance", ItemID::COIN, 900, 1000, {1000}},
        {"a balance of 1 counts", ItemID::COIN, 0, 1, {1}},
        {"a balance of 0 reports nothing", ItemID::COIN, 500, 0, {}},
        {"gems are not coins", ItemID::GEM, 0, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentUser u("device-1");
        // Written straight into the map, so the starting balance bypasses Set and the callback.
        u.inventory[c.item] = c.before;
        std::vector<int32_t> reported;
        CurrentUser::onEarnCoin = [&](int32_t balance) { reported.push_back(balance); };
        u.Set(c.item, c.assigned);
        // The callback is static and holds a reference to this iteration's local vector, so it
        // must be cleared before that vector goes out of scope.
        CurrentUser::onEarnCoin = nullptr;
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(u.inventory.at(c.item), c.assigned);
    }
}

TEST_F(UserTest, OnlyTheLiveProfileSaves) {
    CurrentUser detached("device-1");
    detached.Set(ItemID::COIN, 77);
    engine::ScopedLogCapture log;
    detached.Save();
    EXPECT_FALSE(store().HasKey(slowshot::UserUtils::userSaveKey));
    EXPECT_TRUE(log.Contains("not the live one"));

    // The same kind of profile becomes able to save once it is installed as the main one; 78
    // differs from the detached 77 so the stored value shows which was written.
    CurrentUser::SetMain(std::make_unique<CurrentUser>("device-1"));
    CurrentUser::main()->Set(ItemID::COIN, 78);
    CurrentUser::main()->Save();
    auto stored = slowshot::UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(stored->inventory.at(ItemID::COIN), 78);
}

}  // namespace
