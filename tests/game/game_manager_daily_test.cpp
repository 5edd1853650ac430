/*
 * Checks the game manager's daily gift and daily mission: when each rolls over, what it resets and
 * which notifications it schedules. Fake timers decide whether a day is over through their
 * counting flag, and the shared call log shows the order of the steps. Building the game manager
 * already runs both checks once, so tests clear the log or the notifications before looking at a
 * call of their own.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"
#include "game_manager_fakes.h"

namespace gm_test {
namespace {

using slowshot::ItemID;

TEST_F(GameManagerTest, DailyGiftRollsOverOnlyWhenOpenAndDue) {
    struct Case {
        const char* name;
        bool unlocked, counting, rolls;
    };
    const Case cases[] = {{"open and due", true, false, true},
                          {"still counting down", true, true, false},
                          {"feature locked", false, false, false}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        services.notifications.clear();
        // The starting values all differ from the rolled-over ones, so a reset cannot be mistaken
        // for an untouched value: collected goes 1 to 0, the day 3 to 4, the ads 5 to 0.
        engine::Preferences::Store().SetInt("dailygift.collected", 1);
        services.items[ItemID::DAY] = 3;
        services.items[ItemID::VIDEO_ADS] = 5;
        services.giftUnlocked = c.unlocked;
        services.giftTimer.counting = c.counting;
        gm->OnCheckDailyGift();
        EXPECT_EQ(services.items[ItemID::DAY], c.rolls ? 4 : 3);
        EXPECT_EQ(services.items[ItemID::VIDEO_ADS], c.rolls ? 0 : 5);
        // The default of -1 tells a deleted key from a stored 0.
        EXPECT_EQ(engine::Preferences::Store().GetInt("dailygift.collected", -1), c.rolls ? 0 : 1);
        EXPECT_EQ(log.Has("gift timer OnResetTimer"), c.rolls);
        EXPECT_EQ(log.Has("profile Save"), c.rolls);
        ASSERT_EQ(services.notifications.size(), c.rolls ? 1u : 0u);
        // Without a rollover the list is empty, so there is no first entry to read.
        if (!c.rolls) continue;
        const auto& n = services.notifications[0];
        EXPECT_EQ(n.title, "Daily Gift");
        EXPECT_EQ(n.body, "Come and claim your Daily Gift!");
        EXPECT_EQ(n.delay, std::chrono::hours(24));
        EXPECT_EQ(n.smallIcon, "notify_icon_small");
        EXPECT_EQ(n.largeIcon, "notify_large_icon");
        EXPECT_FALSE(n.badge);
        EXPECT_TRUE(n.reschedule);
        EXPECT_LT(log.IndexOf("gift timer OnResetTimer"), log.IndexOf("profile Save"));
    }
}

TEST_F(GameManagerTest, DailyMissionResetsWhenItsTimerRanOut) {
    Build();
    {
        services.missionTimer.counting = true;
        engine::ScopedLogCapture capture;
        gm->OnCheckDailyMission();
        // While the timer counts, the check just reports the time left and leaves the quests
        // alone.
        EXPECT_TRUE(capture.Contains("Daily Mission Timer 05:06:07"));
        EXPECT_FALSE(log.Has("quests InitNewQuest"));
    }
    services.missionTimer.counting = false;
    services.notifications.clear();
    engine::ScopedLogCapture capture;
    gm->OnCheckDailyMission();
    EXPECT_TRUE(capture.Contains("Reset Daily Mission"));
    EXPECT_LT(log.IndexOf("mission timer OnResetTimer"), log.IndexOf("quests InitNewQuest"));
    ASSERT_EQ(services.notifications.size(), 2u);
    // Copies, because the later call adds to the list and references into it might not survive its
    // growth.
    const slowshot::LocalNotification day = services.notifications[0];
    const slowshot::LocalNotification ending = services.notifications[1];
    EXPECT_EQ(day.title, "Daily Mission");
    EXPECT_EQ(day.body, "Mission has been restart, are you ready to complete?");
    EXPECT_EQ(day.delay, std::chrono::hours(24));
    EXPECT_EQ(ending.body, "The mission is about to restart quickly complete to receive attractive rewards!");
    // One hour before the restart announced by the 24-hour notification.
    EXPECT_EQ(ending.delay, std::chrono::hours(23));
    EXPECT_NE(day.id, ending.id);

    // The same text gives the same id on every call.
    services.missionTimer.counting = false;
    gm->OnCheckDailyMission();
    // Each rollover adds two entries, so index 2 is the day notification of the second one.
    ASSERT_EQ(services.notifications.size(), 4u);
    EXPECT_EQ(services.notifications[2].id, day.id);
}

TEST_F(GameManagerTest, InitRunsBothDayChecks) {
    // Both timers are set to expired before Build, since Init runs inside it.
    services.giftTimer.counting = false;
    services.missionTimer.counting = false;
    Build();
    EXPECT_LT(log.IndexOf("gift timer OnResetTimer"), log.IndexOf("mission timer OnResetTimer"));
}

}  // namespace
}  // namespace gm_test
