/*
 * Checks what AnalyticsManager passes on to its sinks, read back from the in-memory recorder of
 * AnalyticsRig. A test normally starts the manager with the check done at once, which writes two
 * records, the sign-up property and the login; record counts and places in the tests build on
 * those two. The rig's clock moves only when a test changes `now`, and that decides where one
 * visit ends and the next begins. Tests that check on a worker must drain the main-thread queue
 * before they see a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "analytics_fixtures.h"
#include "engine/core/log.h"

namespace {

using slowshot::AnalyticsManager;
using slowshot::DependencyStatus;
using slowshot::EventParameters;
using slowshot::TimeSpan;
using testing_support::AnalyticsRig;

// Calls made too early are thrown away, not queued. The second half starts the manager to prove
// it, as only its own two records may appear.
TEST(AnalyticsManagerTest, EventsBeforeInitialisationAreDroppedWithoutALine) {
    testing_support::ScopedInstallId id("feedc0de");
    AnalyticsRig rig;
    engine::ScopedLogCapture log;
    rig.manager->LogEvent("xplay_level_1");
    rig.manager->buttonPress("PopupGameWin", slowshot::BtnID::Show);
    rig.manager->OnSetProperty("storyLevel", "4");
    EXPECT_TRUE(rig.recorder->records().empty());
    EXPECT_TRUE(log.lines().empty());

    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"user_property", "login"}))
        << "nothing said before initialisation comes later";
    // The dropped property must not stay in the manager's own map either, or the map would claim
    // something that no sink was told.
    EXPECT_FALSE(rig.manager->properties().contains("storyLevel"));
}

TEST(AnalyticsManagerTest, InitialisationSaysSoSetsTheSignUpMethodLogsInOnceThenAsksForTheFetch) {
    testing_support::ScopedInstallId id("feedc0de");
    AnalyticsRig rig;
    engine::ScopedLogCapture log;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    // Must do nothing. Repeating the start would give four records instead of two and a second
    // call for the fetch.
    rig.manager->Start(AnalyticsManager::CheckOn::Now);

    EXPECT_TRUE(rig.manager->firebaseInitialized());
    EXPECT_EQ(rig.manager->dependencyStatus(), DependencyStatus::Available);
    EXPECT_TRUE(log.Contains("----------------Init ANALYTICS------------------"));
    ASSERT_EQ(rig.recorder->records().size(), 2u) << "one login, however often it is started";
    const auto& property = rig.recorder->records()[0];
    EXPECT_EQ(property.params, (EventParameters{{"sign_up_method", "install"}}));
    EXPECT_EQ(rig.manager->properties().at("sign_up_method"), "install");
    const auto& login = rig.recorder->records()[1];
    EXPECT_EQ(login.name, "login");
    EXPECT_TRUE(login.params.empty());
    // The rig stores the manager's flag as the callback saw it, so the single `true` shows that
    // the flag is set before the callback runs.
    EXPECT_EQ(rig.initializedCalls, (std::vector<bool>{true}))
        << "the fetch is asked once, after initialisation";
}

// The worker only delivers its status to the main-thread queue; the manager becomes initialised
// when that queue is drained. DrainUntil gives up after about two seconds, so a lost answer fails
// the test and does not hang it.
TEST(AnalyticsManagerTest, ACheckOnAWorkerIsTakenUpOnTheMainThread) {
    testing_support::ScopedInstallId id("feedc0de");
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Worker);
    ASSERT_TRUE(testing_support::DrainUntil([&] { return rig.manager->firebaseInitialized(); }));
    EXPECT_EQ(rig.initializedCalls.size(), 1u);
    EXPECT_EQ(rig.Names().back(), "login");
}

TEST(AnalyticsManagerTest, AManagerGoneBeforeItsCheckCameBackIsLeftAlone) {
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Worker);
    rig.manager.reset();  // joins the check; its answer waits in the queue
    // Runs the answer after its manager was destroyed. It must notice this and do nothing: the
    // object is freed, and the rig's callback would go through a null `manager`.
    engine::MainThread()->Drain();
    EXPECT_TRUE(rig.initializedCalls.empty());
}

// A failed check is final here: later events and properties are dropped, the status stays
// readable, and the callback is not called.
TEST(AnalyticsManagerTest, ASinkThatCannotOpenKeepsAnalyticsOffForTheRun) {
    for (const DependencyStatus status :
         {DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableInvalid}) {
        SCOPED_TRACE(std::string(slowshot::ToString(status)));
        AnalyticsRig rig(status);
        engine::ScopedLogCapture log;
        rig.manager->Start(AnalyticsManager::CheckOn::Now);
        rig.manager->LogEvent("level_up");
        rig.manager->OnSetProperty("Coin", "3");
        EXPECT_FALSE(rig.manager->firebaseInitialized());
        EXPECT_EQ(rig.manager->dependencyStatus(), status);
        EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: " +
                                 std::string(slowshot::ToString(status))));
        EXPECT_TRUE(rig.recorder->records().empty());
        EXPECT_TRUE(rig.initializedCalls.empty()) << "the remote configuration keeps its fallbacks";
    }
}

TEST(AnalyticsManagerTest, RecordsCarryTheInstallIdAsUserId) {
    testing_support::ScopedInstallId id("0123456789abcdef0123456789abcdef");
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    // Any event would do here; the id is attached to the record by the manager and is not an
    // argument.
    rig.manager->tutorial_begin();
    EXPECT_EQ(rig.Last().installId, "0123456789abcdef0123456789abcdef");
}

TEST(AnalyticsManagerTest, WithoutAnInstallIdOneIsMadeAndKept) {
    testing_support::ScopedInstallId id("");
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    const std::string made = rig.Last().installId;
    EXPECT_EQ(made.size(), 32u);
    // The new id must also be in the preferences, where a later run can find it. A missing key
    // turns into empty text, which cannot equal the 32 characters checked above.
    EXPECT_EQ(rig.prefs.GetString("device.installId").value_or(""), made);
}

TEST(AnalyticsManagerTest, EarningTwoThousandCoinsSendsTheItemAsNameIdAndCurrency) {
    AnalyticsRig rig;
    rig.fake.userLevel = 12;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    // The item name fills three parameters, while the level is not passed at all: it comes from
    // the fake profile, set to 12 above. The expected list fixes the order of the parameters as
    // well as their values.
    rig.manager->earn_virtual_currency("COIN", 2000, "PopupShop");
    EXPECT_EQ(rig.Last().name, "earn_virtual_currency");
    EXPECT_EQ(rig.Last().params, (EventParameters{{"item_name", "COIN"},
                                                  {"item_id", "COIN"},
                                                  {"virtual_currency_name", "COIN"},
                                                  {"value", "2000"},
                                                  {"location", "PopupShop"},
                                                  {"level", "12"}}));
}

TEST(AnalyticsManagerTest, WinrateClampsItsFractionToZeroToOne) {
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    struct Case {
        const char* name;
        float fraction;
        const char* sent;
    };
    // Not-a-number needs its own row because every ordered comparison with it is false, so a plain
    // clamp would let it through; it must be sent as 0. The infinities go to the nearest bound,
    // and whole values are written without decimals, so 1.5 becomes "1".
    const Case cases[] = {
        {"inside", 0.25f, "0.25"},
        {"above one", 1.5f, "1"},
        {"below zero", -0.5f, "0"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "0"},
        {"infinite", std::numeric_limits<float>::infinity(), "1"},
        {"minus infinite", -std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.manager->winrate(2, "Failed", 3, c.fraction, 41);
        ASSERT_EQ(rig.Last().name, "winrate");
        // Stops the test before index 5 is read from a list that might be shorter.
        ASSERT_EQ(rig.Last().params.size(), 7u);
        EXPECT_EQ(rig.Last().params[5], (std::pair<std::string, std::string>{"percent_complete", c.sent}));
    }
}

TEST(AnalyticsManagerTest, FiveNewMissionsSendQuestIdsZeroToFour) {
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    // The start has already written records, so the five new ones are found by their distance from
    // this count.
    const size_t before = rig.recorder->records().size();
    for (int position = 0; position < 5; ++position) rig.manager->dailyQuestAdd(false, position);
    const auto& records = rig.recorder->records();
    ASSERT_EQ(records.size(), before + 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[before + i].name, "dailyQuestAdd");
        EXPECT_EQ(records[before + i].params,
                  (EventParameters{{"questType", "normal"}, {"questID", std::to_string(i)}}));
    }
}

// Level and mode change between calls on a running manager, so a value remembered from the start
// or from the previous event would show up here.
TEST(AnalyticsManagerTest, LevelAndModeAreReadFromTheLiveProfileAtEachCall) {
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    rig.fake.userLevel = 7;
    rig.manager->winrate(1, "Completed", 0, 1.0f, 30);
    EXPECT_EQ(rig.Last().params[0].second, "7");
    EXPECT_EQ(rig.Last().params[1], (std::pair<std::string, std::string>{"gameMode", "Normal"}));

    rig.fake.mode = slowshot::GameMode::Head_Shot;
    rig.fake.userLevel = 8;
    engine::ScopedLogCapture log;
    rig.manager->level_up();
    EXPECT_EQ(rig.Last().params, (EventParameters{{"level", "8"}}));
    EXPECT_TRUE(log.Contains("level_up: 8"));
    rig.manager->winrate(1, "Completed", 0, 1.0f, 30);
    EXPECT_EQ(rig.Last().params[1].second, "Head_Shot");
}

// A visit is judged by the gap since the previous event, and the place of a record starts again at
// 1 with each new visit.
TEST(AnalyticsManagerTest, AVisitEndsAfterThirtyMinutesWithoutEvents) {
    AnalyticsRig rig;
    rig.manager->Start(AnalyticsManager::CheckOn::Now);  // property 1, login 2
    struct Step {
        const char* name;
        TimeSpan wait;
        int session;
        int64_t seq;
    };
    // The waits add up from row to row. A gap equal to the timeout does not end the visit, only a
    // longer one does, and a negative gap does not either. The fourth row counts from the clock as
    // set back two hours: half an hour and a second later is a new visit, although the clock is
    // still behind its earlier time.
    const Step steps[] = {
        {"soon after", TimeSpan::FromSeconds(5), 1, 3},
        {"exactly the timeout is the same visit", AnalyticsManager::kSessionTimeout, 1, 4},
        {"a clock set back is the same visit", TimeSpan::FromHours(-2), 1, 5},
        {"past the timeout: a new visit", AnalyticsManager::kSessionTimeout + TimeSpan::FromSeconds(1), 2, 1},
        {"and it goes on", TimeSpan::FromMinutes(29), 2, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        rig.now += s.wait;
        rig.manager->tutorial_complete();
        EXPECT_EQ(rig.Last().session, s.session);
        EXPECT_EQ(rig.Last().seq, s.seq);
        EXPECT_EQ(rig.Last().time, slowshot::UtcIsoText(rig.now));
    }
}

// Visit numbers go on from the stored one, because restarting at 1 would give records of two runs
// the same key.
TEST(AnalyticsManagerTest, VisitNumbersKeepGrowingAcrossRuns) {
    AnalyticsRig first;
    first.manager->Start(AnalyticsManager::CheckOn::Now);
    first.now += AnalyticsManager::kSessionTimeout + TimeSpan::FromMinutes(1);
    first.manager->tutorial_begin();
    ASSERT_EQ(first.Last().session, 2);

    AnalyticsRig second;
    // The second rig has its own empty store, so copying this one value plays the part of the next
    // run on the same device.
    second.prefs.SetInt(AnalyticsManager::kSessionKey,
                        first.prefs.GetInt(AnalyticsManager::kSessionKey).value_or(0));
    second.manager->Start(AnalyticsManager::CheckOn::Now);
    EXPECT_EQ(second.Last().session, 3) << "install id, visit and place make a record's key";
    // The new run opens visit 3 with the property at place 1 and the login at place 2.
    EXPECT_EQ(second.Last().seq, 2);
}

// Opens as available, so it is handed records like a working sink, and then fails on each write.
class ThrowingSink final : public slowshot::IAnalyticsSink {
public:
    DependencyStatus Open() override { return DependencyStatus::Available; }
    void Write(const slowshot::AnalyticsRecord&) override { throw std::runtime_error("disk on fire"); }
};

TEST(AnalyticsManagerTest, ASinkThatThrowsNeverReachesTheCallerNorTheOtherSinks) {
    std::vector<std::unique_ptr<slowshot::IAnalyticsSink>> more;
    more.push_back(std::make_unique<ThrowingSink>());
    // Captures from before the start, because the first failed write already happens there.
    engine::ScopedLogCapture log;
    AnalyticsRig rig(DependencyStatus::Available, std::move(more));
    rig.manager->Start(AnalyticsManager::CheckOn::Now);
    EXPECT_NO_THROW(rig.manager->OnSetProperty("storyLevel", "9"));
    EXPECT_NO_THROW(rig.manager->videoAds("PopupRevive"));
    EXPECT_EQ(rig.Names().back(), "videoAds");
    EXPECT_EQ(rig.manager->properties().at("storyLevel"), "9");
    int said = 0;
    // Each line adds 1 if it holds the text and 0 if not. Four records are written in this test,
    // two by the start and two by the calls above, so a line per event would give 4.
    for (const auto& line : log.lines()) said += line.find("disk on fire") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once, not per event";
}

}  // namespace
