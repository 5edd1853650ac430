/*
 * Checks the game manager's decision rules and counters: when the end-of-level shop shows, when a
 * revive is offered, how the shop rotation is stored and what the counter setters set off. Table
 * rows write their inputs into the fixture's fakes, call the manager and compare the answer. No
 * test here steps a frame itself, so the effects must happen inside the call.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game_manager_fakes.h"

namespace gm_test {
namespace {

TEST_F(GameManagerTest, EndGameShopRule) {
    struct Case {
        const char* name;
        int level, every;
        bool boss, shows;
    };
    // The shop shows when the level is at least 6, the map is no boss map, the interval is
    // positive and level % every is 1. Level 21 gives 21 % 10 = 1 and passes, level 12 gives 2 and
    // fails. Levels 1 and 5 also leave 1, so the lower bound is what rejects them.
    const Case cases[] = {
        {"level 11, every 10", 11, 10, false, true},
        {"level 21, every 10", 21, 10, false, true},
        {"level 12, every 10", 12, 10, false, false},
        {"level 6, every 5", 6, 5, false, true},
        {"level 1 is below 6", 1, 10, false, false},
        {"level 5, every 4: below 6", 5, 4, false, false},
        {"boss level 11", 11, 10, true, false},
        {"every 0: never, no modulo by zero", 11, 0, false, false},
        {"every -1: never", 11, -1, false, false},
        {"every -2: never (11 % -2 would be 1)", 11, -2, false, false},
        {"every 1: a remainder is never 1", 11, 1, false, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.userLevel = c.level;
        services.shopEvery = c.every;
        map.bossMap = c.boss;
        EXPECT_EQ(gm->IsShowEndGameShop(), c.shows);
    }
    // Level 11 with interval 10 gave true in the first row, so the missing map alone turns the
    // answer to false.
    maps->map = nullptr;
    services.userLevel = 11;
    services.shopEvery = 10;
    EXPECT_FALSE(gm->IsShowEndGameShop());
}

TEST_F(GameManagerTest, ReviveRule) {
    struct Case {
        const char* name;
        int level, checkpoint;
        bool boss;
        int used, allowed;
        bool offered;
    };
    // A revive needs used < allowed and one of three grounds: level 2, a saved checkpoint or a
    // boss map. The last row has all three grounds and is still refused, because 0 < 0 is false.
    const Case cases[] = {
        {"normal level before the first checkpoint", 5, 0, false, 0, 1, false},
        {"the same on level 2", 2, 0, false, 0, 1, true},
        {"a checkpoint passed", 5, 2, false, 0, 1, true},
        {"boss level without a checkpoint", 7, 0, true, 0, 1, true},
        {"allowance of 1 spent", 5, 2, false, 1, 1, false},
        {"boss level, allowance spent", 7, 0, true, 1, 1, false},
        {"allowance of 2, one spent", 5, 2, false, 1, 2, true},
        {"no revives allowed", 2, 1, true, 0, 0, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.userLevel = c.level;
        services.savedCheckpoint = c.checkpoint;
        map.bossMap = c.boss;
        gm->rebornCount = c.used;
        services.rebornPerLevel = c.allowed;
        EXPECT_EQ(gm->IsCanRevive(), c.offered);
    }
}

TEST_F(GameManagerTest, RandShopWraps) {
    struct Case {
        const char* name;
        int written, read;
    };
    // Values wrap into 0 to 3. A plain C++ remainder is not enough, since -1 % 4 is -1 where 3 is
    // expected.
    const Case cases[] = {
        {"0", 0, 0},  {"3", 3, 3}, {"4 wraps to 0", 4, 0}, {"5", 5, 1}, {"-1 wraps to 3", -1, 3},
        {"-4", -4, 0}};
    EXPECT_EQ(GameManager::randShop(), 0);  // never written
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::SetRandShop(c.written);
        EXPECT_EQ(GameManager::randShop(), c.read);
        // The store holds the wrapped number: 5 is saved as 1. The fallback -99 lies outside 0 to
        // 3, so a missing key cannot pass.
        EXPECT_EQ(engine::Preferences::Store().GetInt("randShop", -99), c.read);
    }
    GameManager::SetRandShop(3);
    GameManager::SetRandShop(GameManager::randShop() + 1);  // after the spin panel
    EXPECT_EQ(GameManager::randShop(), 0);
}

TEST_F(GameManagerTest, EnemyScreenCountSetter) {
    struct Case {
        const char* name;
        int value, stored;
        bool clears;
    };
    const Case cases[] = {{"positive stored as is", 2, 2, false},
                          {"-1 stores 0 and clears the aiming", -1, 0, true},
                          {"0 clears the aiming", 0, 0, true}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        gm->SetEnemyScreenCount(c.value);
        EXPECT_EQ(gm->enemyScreenCount(), c.stored);
        EXPECT_EQ(log.Has("player ClearEnemy"), c.clears);
    }
}

TEST_F(GameManagerTest, KilledEnemyCountSetter) {
    struct Case {
        const char* name;
        int enemies, killed;
        bool lights;
    };
    // The progress lights up when there is at least one enemy and killed >= enemies. The count is
    // stored unclamped, so 4 and -1 read back unchanged.
    const Case cases[] = {{"0 with no enemies lights nothing", 0, 0, false},
                          {"0 of 3", 3, 0, false},
                          {"2 of 3", 3, 2, false},
                          {"3 of 3", 3, 3, true},
                          {"4 of 3 (counted twice)", 3, 4, true},
                          {"-1 after a revive", 0, -1, false}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        engine::ScopedLogCapture capture;
        gm->EnemyCount = c.enemies;
        gm->SetKilledEnemyCount(c.killed);
        EXPECT_EQ(gm->killedEnemyCount(), c.killed);
        EXPECT_EQ(log.Has("hud OnShowAllProgress"), c.lights);
        EXPECT_EQ(capture.Contains("finish kill enemy-------------- "), c.lights);
    }
}

TEST_F(GameManagerTest, InitResetsTheCountersWithoutTheirSideEffects) {
    Build();
    gm->SetEnemyScreenCount(3);
    gm->SetKilledEnemyCount(2);
    gm->rebornCount = 1;
    // Drops the lines of the setup above. SetEnemyScreenCount(0) would log ClearEnemy, so its
    // absence after Init shows that the reset bypasses the setter.
    log.lines.clear();
    gm->Init();
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    EXPECT_EQ(gm->killedEnemyCount(), 0);
    EXPECT_EQ(gm->rebornCount, 0);
    EXPECT_FALSE(log.Has("player ClearEnemy"));
}

TEST_F(GameManagerTest, RebornListTakesAnObjectOnce) {
    Build();
    gm->RegisterRebornable(*player);
    gm->RegisterRebornable(*player);
    EXPECT_EQ(gm->listRebornable.size(), 1u);
}

}  // namespace
}  // namespace gm_test
