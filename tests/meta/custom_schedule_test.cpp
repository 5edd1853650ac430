/*
 * Drives countdown timers with a fake wall clock and hand-stepped frames, then checks what they
 * show, when they clear themselves and what reaches the preference store. Most tests start the
 * clock, set or reset an expiry relative to LocalStart(), and move time on with Step(). The order
 * of clock start and profile creation matters, because work asked for before the clock runs is
 * held back until StartClock(). Timers register in the static TrueTime, so a loop that needs a
 * fresh clock within one test has to reset it itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/xml.h"
#include "meta/current_user.h"
#include "meta/true_time.h"
#include "meta/user_utils.h"
#include "meta/xml_number.h"
#include "profile_test_support.h"

namespace {

using metatest::DateTime;
using metatest::TimeSpan;
using slowshot::CurrentUser;
using slowshot::CustomSchedule;
using slowshot::TrueTime;
using slowshot::UserUtils;

class CustomScheduleTest : public metatest::ProfileTest {
protected:
    // The reference points into the live profile and is good only until the next SetMain()
    // replaces that profile.
    CurrentUser& MakeLiveProfile() {
        CurrentUser::SetMain(std::make_unique<CurrentUser>("device-1"));
        return *CurrentUser::main();
    }
    // The expiry the stored profile holds for `element`, if any.
    std::optional<int64_t> StoredExpiry(const char* element) {
        // Reads the text in the store, not the live object, so an equal result shows that the
        // timer was really saved.
        const engine::XmlParseResult parsed = engine::ParseXml(store().GetString(UserUtils::userSaveKey, ""));
        return slowshot::ReadInt64Attribute(parsed.root.Child(element), "time");
    }
};

TEST_F(CustomScheduleTest, NewProfileStartsTheMissionTimerOnly) {
    for (bool clockFirst : {true, false}) {
        SCOPED_TRACE(clockFirst ? "clock started first" : "profile made first");
        // Each round needs an unstarted clock, no live profile and no saved text, or the second
        // round would find what the first one left behind.
        TrueTime::Reset();
        TrueTime::SetWallClock(std::make_unique<metatest::FakeWallClock>(&time_));
        CurrentUser::SetMain(nullptr);
        store().DeleteKey(UserUtils::userSaveKey);

        if (clockFirst) StartClock();
        CurrentUser& u = MakeLiveProfile();
        if (!clockFirst) {
            EXPECT_FALSE(u.dailyMissionSchedule.ExpiredTime) << "waits for the clock";
            EXPECT_FALSE(store().HasKey(UserUtils::userSaveKey));
            StartClock();
        }
        // The fake clock stands at 12:00 UTC on 1 March with an offset of 7 hours, so LocalStart()
        // is 19:00 and the expiry is 19:00 on 2 March, whichever came first.
        EXPECT_EQ(u.dailyMissionSchedule.ExpiredTime, LocalStart() + TimeSpan::FromDays(1));
        EXPECT_TRUE(u.dailyMissionSchedule.IsCountDown());
        for (const CustomSchedule* idle :
             {&u.onlineRewardSchedule, &u.FreeCoinSchedule, &u.FreeGemSchedule}) {
            EXPECT_FALSE(idle->ExpiredTime) << idle->uniqueID;
            EXPECT_FALSE(idle->IsCountDown()) << idle->uniqueID;
        }
        EXPECT_EQ(StoredExpiry(CurrentUser::Str_DailyMission_Element),
                  (LocalStart() + TimeSpan::FromDays(1)).ticks)
            << "starting the mission timer writes the profile";
    }
}

TEST_F(CustomScheduleTest, CountdownStateAndText) {
    struct Case {
        const char* name;
        bool clockStarted;
        // Offset from LocalStart(); nullopt leaves the timer without an expiry.
        std::optional<TimeSpan> expiryFromNow;
        bool countingDown;
        const char* text;
    };
    const TimeSpan h = TimeSpan::FromHours(1), m = TimeSpan::FromMinutes(1), s = TimeSpan::FromSeconds(1);
    // Hours are not folded into days, so 26 h stays "26" and 100 h widens the field. Seconds are
    // cut, not rounded: 5 min 1 s plus 9'999'999 ticks is one tick short of 00:05:02 and still
    // reads 00:05:01.
    const Case cases[] = {
        {"no clock yet", false, h, false, "..."},
        {"idle", true, std::nullopt, false, "..."},
        {"over by a second", true, TimeSpan{} - s, false, "Timeup"},
        {"expiry equal to now still counts down", true, TimeSpan{}, true, "00:00:00"},
        {"26 h 5 min 3 s left", true,
         TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(3), true, "26:05:03"},
        {"part seconds are dropped", true, TimeSpan::FromMinutes(5) + s + TimeSpan{9'999'999}, true,
         "00:05:01"},
        {"under a minute", true, TimeSpan::FromSeconds(59), true, "00:00:59"},
        {"hours past 99", true, TimeSpan::FromHours(100) + m, true, "100:01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrueTime::Reset();
        TrueTime::SetWallClock(std::make_unique<metatest::FakeWallClock>(&time_));
        if (c.clockStarted) StartClock();
        // Without a profile and never scheduled, the timer has no update running that could clear
        // the expiry before the getters read it.
        CustomSchedule timer(nullptr, "T", TimeSpan::FromHours(3), false);
        if (c.expiryFromNow) timer.ExpiredTime = LocalStart() + *c.expiryFromNow;
        // TrueTime::Now() logs a message while the time is unknown, so an empty log shows that
        // neither getter asked for it in the case without a clock.
        engine::ScopedLogCapture log;
        EXPECT_EQ(timer.IsCountDown(), c.countingDown);
        EXPECT_EQ(timer.GetTimer(), c.text);
        EXPECT_TRUE(log.lines().empty()) << "never reads the clock before it has started";
    }
}

TEST_F(CustomScheduleTest, RunningTimerClearsItselfAtExpiryAndLeaves) {
    StartClock();
    CurrentUser& u = MakeLiveProfile();
    u.FreeCoinSchedule.ExpiredTime = LocalStart() + TimeSpan::FromHours(3);
    TrueTime::Schedule(u.FreeCoinSchedule);
    ASSERT_TRUE(TrueTime::IsScheduled(u.FreeCoinSchedule));

    // 10799 of the 10800 seconds pass here, which leaves exactly one on display.
    Step(3 * 3600 - 1);
    EXPECT_EQ(u.FreeCoinSchedule.GetTimer(), "00:00:01");
    // An expiry equal to now still counts as counting down, so it is the scheduled update in this
    // frame, not the comparison, that ends the timer.
    Step(1);
    EXPECT_FALSE(u.FreeCoinSchedule.ExpiredTime) << "cleared at the expiry instant";
    EXPECT_EQ(u.FreeCoinSchedule.GetTimer(), "...");
    // The registration is checked one frame after the clearing, not in the same frame.
    Step(1);
    EXPECT_FALSE(TrueTime::IsScheduled(u.FreeCoinSchedule));
}

TEST_F(CustomScheduleTest, LoadedPastExpiryReadsTimeupUntilItsFirstUpdate) {
    StartClock();
    auto loaded = std::make_unique<CurrentUser>("device-1");
    loaded->onlineRewardSchedule.ExpiredTime = LocalStart() - TimeSpan::FromHours(2);
    // The round trip through text stands in for a load from the device. It keeps an expiry that
    // has already passed, and going live through SetMain() is what registers the timers, not the
    // parsing.
    CurrentUser::SetMain(
        CurrentUser::TryDeserialize(engine::ParseXml(engine::WriteXml(loaded->Serialize())).root));
    CurrentUser& u = *CurrentUser::main();

    EXPECT_EQ(u.onlineRewardSchedule.GetTimer(), "Timeup");
    EXPECT_TRUE(TrueTime::IsScheduled(u.FreeCoinSchedule)) << "a loaded profile registers all four timers";
    // One short frame is enough: the first update sees that the expiry lies two hours back and
    // clears it.
    Step(0.016);
    EXPECT_FALSE(u.onlineRewardSchedule.ExpiredTime);
    EXPECT_EQ(u.onlineRewardSchedule.GetTimer(), "...");
}

TEST_F(CustomScheduleTest, ResetStartsANewCountdownOnlyWhenNotCounting) {
    StartClock();
    CurrentUser& u = MakeLiveProfile();
    CustomSchedule& gift = u.onlineRewardSchedule;

    gift.OnResetTimer();
    EXPECT_EQ(gift.ExpiredTime, LocalStart() + TimeSpan::FromDays(1));
    EXPECT_EQ(StoredExpiry(CurrentUser::Str_onlineReward_Element), gift.ExpiredTime->ticks) << "saved";

    // After one hour 23 are left, so the second reset must change nothing; otherwise repeated
    // calls would keep pushing the expiry away.
    Step(3600);
    gift.OnResetTimer();
    EXPECT_EQ(gift.ExpiredTime, LocalStart() + TimeSpan::FromDays(1)) << "still counting: unchanged";

    gift.ExpiredTime = LocalStart();  // over
    gift.OnResetTimer();
    // The new day counts from the present moment, one hour after the start, and not from the old
    // expiry: 1 h + 24 h after LocalStart().
    EXPECT_EQ(gift.ExpiredTime, LocalStart() + TimeSpan::FromHours(1) + TimeSpan::FromDays(1));
    EXPECT_EQ(StoredExpiry(CurrentUser::Str_onlineReward_Element), gift.ExpiredTime->ticks);
}

TEST_F(CustomScheduleTest, ResetBeforeTheClockReportsAndWaitsForIt) {
    CurrentUser& u = MakeLiveProfile();
    engine::ScopedLogCapture log;
    // The request is not lost: the missing time is logged, and the countdown begins once the clock
    // starts.
    u.FreeGemSchedule.OnResetTimer();
    EXPECT_TRUE(log.Contains(TrueTime::kUnknownTimeMessage));
    EXPECT_FALSE(u.FreeGemSchedule.ExpiredTime) << "never set from an unknown time";

    StartClock();
    // The three hours run from the clock's start, so the expiry is 22:00 local time.
    EXPECT_EQ(u.FreeGemSchedule.ExpiredTime, LocalStart() + TimeSpan::FromHours(3));
    EXPECT_EQ(StoredExpiry(CurrentUser::Str_FreeGem_Element), u.FreeGemSchedule.ExpiredTime->ticks);
}

TEST_F(CustomScheduleTest, SchedulingTwiceKeepsOneRegistration) {
    StartClock();
    // Two separate objects with the same name: the registry holds one task per name, so scheduling
    // the second pushes the first out instead of adding to the count.
    CustomSchedule a(nullptr, "Same", TimeSpan::FromHours(1), false);
    CustomSchedule b(nullptr, "Same", TimeSpan::FromHours(1), false);
    TrueTime::Schedule(a);
    TrueTime::Schedule(a);
    EXPECT_EQ(TrueTime::taskCount(), 1u);
    TrueTime::Schedule(b);
    EXPECT_EQ(TrueTime::taskCount(), 1u);
    EXPECT_TRUE(TrueTime::IsScheduled(b));
    EXPECT_FALSE(TrueTime::IsScheduled(a));
}

// Both calls are made while the clock is unstarted, so the duplicate has to be dropped when the
// waiting work is finally carried out.
TEST_F(CustomScheduleTest, SchedulingTwiceBeforeTheClockKeepsOneRegistration) {
    CustomSchedule a(nullptr, "", TimeSpan::FromHours(1), false);
    a.ExpiredTime = LocalStart() + TimeSpan::FromHours(1);
    TrueTime::Schedule(a);
    TrueTime::Schedule(a);
    StartClock();
    EXPECT_EQ(TrueTime::taskCount(), 1u);
}

TEST_F(CustomScheduleTest, ReplacedProfileTakesItsTimersWithIt) {
    StartClock();
    MakeLiveProfile();
    CurrentUser::SetMain(std::make_unique<CurrentUser>("device-1"));
    // A new profile has two registered timers while the clock runs. Four here would mean that the
    // replaced profile's timers, which live inside it, were still registered after it was gone.
    EXPECT_EQ(TrueTime::taskCount(), 2u);
    CurrentUser::SetMain(nullptr);
    EXPECT_EQ(TrueTime::taskCount(), 0u);
    Step(1);  // no stale task left to run
}

// A task whose action always fails.
class FailingTask final : public slowshot::ScheduledTask {
public:
    FailingTask() : ScheduledTask("Failing") {}
    std::optional<NextCall> OnStart(DateTime now) override {
        // Due at once, so the next frame runs the action. The counter goes up before the throw,
        // which lets the test see the run despite the failure.
        return NextCall{now, [this] {
                            ++calls;
                            throw std::runtime_error("boom");
                        }};
    }
    void Serialize(engine::XmlElement&) const override {}
    bool Deserialize(engine::XmlNode) override { return true; }
    int calls = 0;
};

TEST_F(CustomScheduleTest, FailingActionIsLoggedAndDoesNotStopOtherTasks) {
    StartClock();
    FailingTask failing;
    CustomSchedule timer(nullptr, "Other", TimeSpan::FromHours(1), false);
    timer.ExpiredTime = LocalStart();
    // Scheduled ahead of the timer so that the exception comes first and would keep the timer from
    // clearing if it ended the frame's work.
    TrueTime::Schedule(failing);
    TrueTime::Schedule(timer);
    engine::ScopedLogCapture log;
    Step(1);
    EXPECT_EQ(failing.calls, 1);
    EXPECT_TRUE(log.Contains("'Failing' failed: boom"));
    EXPECT_FALSE(timer.ExpiredTime) << "the next task still ran";
    // A failure does not cost the task its registration.
    EXPECT_TRUE(TrueTime::IsScheduled(failing));
}

}  // namespace
