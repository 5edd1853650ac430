/*
 * Checks that the game clock takes the device's local time once, at its start, and from then on
 * advances only by the length of real frames. The tests feed it a fake wall clock and frame
 * length, start it as a component and step frames. Before the start Now() is empty, and handlers
 * given to WhenClockStarts() wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/true_time.h"
#include "profile_test_support.h"

namespace {

using metatest::DateTime;
using metatest::TimeSpan;
using slowshot::TrueTime;

class TrueTimeTest : public metatest::ProfileTest {};

TEST_F(TrueTimeTest, StartsAtDeviceLocalTimeAndAdvancesByRealFrameTime) {
    struct Case {
        const char* name;
        TimeSpan offset;
    };
    const Case cases[] = {
        {"east of Greenwich", TimeSpan::FromHours(7)},
        {"universal time", TimeSpan{}},
        {"west, half hour", TimeSpan{} - TimeSpan::FromHours(3) - TimeSpan::FromMinutes(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrueTime::Reset();
        TrueTime::SetWallClock(std::make_unique<metatest::FakeWallClock>(&time_));
        TrueTime::SetFrameClock(std::make_unique<metatest::FakeFrameClock>(&time_));
        time_.offset = c.offset;
        EXPECT_FALSE(TrueTime::IsKnown());
        auto& clock = engine::GameObject::Create("TrueTime");
        clock.AddComponent<TrueTime>();
        EXPECT_EQ(TrueTime::Now(), time_.utc + c.offset);
        EXPECT_EQ(TrueTime::timeZone(), c.offset);

        Step(1.5);
        time_.utc = time_.utc + TimeSpan::FromDays(3);  // a later change of the device clock is not followed
        Step(3600);
        // 12:00:00 plus 1.5 s and 3600 s is 13:00:01.5; the 5'000'000 ticks are the half second.
        // The three-day jump leaves no trace.
        EXPECT_EQ(TrueTime::Now(), metatest::At(2026, 3, 1, 13, 0, 1) + c.offset + TimeSpan{5'000'000});
        engine::Destroy(clock);
        // Takes back the jump, since the expected time above assumes a start at noon in each
        // round.
        time_.utc = metatest::At(2026, 3, 1, 12, 0, 0);
        // Runs a frame after Destroy() without adding any time.
        Step(0);
    }
}

TEST_F(TrueTimeTest, NowBeforeTheClockStartsIsEmptyAndReported) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(TrueTime::Now());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], TrueTime::kUnknownTimeMessage);
}

TEST_F(TrueTimeTest, WaitingHandlersRunInOrderWhenTheClockStarts) {
    std::vector<std::string> calls;
    TrueTime::WhenClockStarts(
        [&](DateTime t) { calls.push_back("first " + std::to_string(t == LocalStart())); });
    TrueTime::WhenClockStarts([&](DateTime) { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());
    StartClock();
    // The clock already runs, so this handler is called at once, with no frame in between.
    TrueTime::WhenClockStarts([&](DateTime) { calls.push_back("after"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "after"}));
}

TEST_F(TrueTimeTest, ASecondClockComponentDoesNotSpeedTheClockUp) {
    StartClock();
    engine::ScopedLogCapture log;
    StartClock();
    EXPECT_TRUE(log.Contains("already running"));
    Step(10);
    // Two components both adding the frame time would give 20 seconds here.
    EXPECT_EQ(TrueTime::Now(), LocalStart() + TimeSpan::FromSeconds(10));
}

}  // namespace
