/*
 * Plays the game's own rewarded videos frame by frame and checks the events, the clip and the
 * reward. LocalVideoProviderTest drives LocalVideoProvider directly and notes its events in sent,
 * while RewardedVideoFlowTest puts AdsManager in front and checks the answers that a caller gets.
 * Chance is replaced by ListedDraws, whose values are used up in order by loads and shows, so the
 * order of calls decides which draw each one gets. Time passes through StepSeconds, which turns
 * seconds into whole frames.
 */
#include "services/local_video_provider.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/interface_handle.h"
#include "common/item_id.h"
#include "common/services/services.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "services/ads_manager.h"
#include "services/rewarded_clip.h"
#include "services/video_jingle.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"
#include "ui/popup_manager.h"

namespace {

using slowshot::LocalVideoProvider;
using slowshot::LocalVideoSettings;

/// Hands out the draws a test lists, as fractions of the range; 0 once they run out.
class ListedDraws final : public engine::IRandomSource {
public:
    explicit ListedDraws(std::deque<double> draws) : draws_(std::move(draws)) {}
    uint32_t NextU32() override {
        // Running out gives the lowest draw, which passes any rate above 0: loads fill, but a show
        // with a failure rate above 0 fails.
        if (draws_.empty()) return 0;
        const double d = draws_.front();
        draws_.pop_front();
        // A fraction d becomes d * 2^32, so 0.5 gives 2147483648. Listed draws must be at least 0
        // and below 1, because 1.0 would not fit in 32 bits.
        return static_cast<uint32_t>(d * 4294967296.0);
    }

private:
    std::deque<double> draws_;
};

class LocalVideoProviderTest : public testing_support::EngineTest {
protected:
    LocalVideoProviderTest() { fake.Install(*services); }
    // The time scale is global and one test sets it to 0, so it is put back here for the tests
    // that follow.
    ~LocalVideoProviderTest() override { engine::Time::SetTimeScale(1.0f); }

    LocalVideoProvider& Make(LocalVideoSettings settings, std::deque<double> draws = {}) {
        // The game object owns the component, so the pointer is good only while the current engine
        // lives. Tests that replace the engine must call Make or Gateway again before using it.
        provider = &engine::GameObject::Create("Videos").AddComponent<LocalVideoProvider>(
            settings, std::make_unique<ListedDraws>(std::move(draws)), services);
        slowshot::RewardedVideoEvents e;
        // The inner lambda takes any arguments, so one helper fits callbacks with different
        // parameters.
        auto note = [this](std::string what) { return [this, what](auto...) { sent.push_back(what); }; };
        e.onAvailabilityChanged = [this](bool a) { sent.push_back(a ? "available" : "unavailable"); };
        e.onOpened = note("opened");
        e.onStarted = note("started");
        e.onEnded = note("ended");
        e.onRewarded = note("rewarded");
        e.onClicked = note("clicked");
        e.onShowFailed = [this](slowshot::VideoShowId, int code, std::string_view) {
            sent.push_back("failed " + std::to_string(code));
        };
        e.onClosed = note("closed");
        // The events are set before Init so that anything sent during Init, when a load without a
        // delay may finish, is noted as well.
        provider->SetEvents(std::move(e));
        provider->Init("ignored");
        return *provider;
    }

    static LocalVideoSettings Settings(float fill, float fail, float delay, float length = 3.0f) {
        LocalVideoSettings s;
        s.fillRate = fill;
        s.showFailRate = fail;
        s.loadDelay = delay;
        s.clipLength = length;
        return s;
    }

    /// Steps `seconds` of real time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDelta + 0.5f)); }

    // Fixes the screen so that the touch positions in the tests lie where they are meant to.
    testing_support::ScopedScreenSize screen{960, 540};
    testing_support::CallLog calls;
    testing_support::FakeServices fake{&calls};
    std::shared_ptr<slowshot::Services> services = std::make_shared<slowshot::Services>();
    LocalVideoProvider* provider = nullptr;
    std::vector<std::string> sent;
};

TEST_F(LocalVideoProviderTest, ALoadTakesItsDelayAndFillsByTheFillRate) {
    struct Case {
        const char* name;
        float fillRate;
        std::deque<double> draws;
        float availableAfter;  // seconds; 0: never within the test
    };
    // A load fills when its draw is below the rate. With rate 0.5, a draw of 0.7 leaves the first
    // load empty at 1 s, and 0.3 fills the second at 2 s. With rate 0 even a draw of 0 must not
    // fill, so the comparison has to be strict.
    const Case cases[] = {
        {"the first load fills", 0.5f, {0.2}, 1.0f},
        {"no fill, then a fill on the next load", 0.5f, {0.7, 0.3}, 2.0f},
        {"a draw just under the rate fills", 0.5f, {0.49}, 1.0f},
        {"never fills", 0.0f, {0.0, 0.0, 0.0, 0.0}, 0.0f},
        {"always fills", 1.0f, {0.999}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the new one is made, so the two never exist together.
        // The provider of the previous case goes with it.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        sent.clear();
        Make(Settings(c.fillRate, 0.0f, 1.0f), c.draws);
        EXPECT_FALSE(provider->isRewardedVideoAvailable());
        const float until = c.availableAfter > 0.0f ? c.availableAfter : 4.0f;
        // The state is checked 0.1 s before and 0.1 s after the expected moment. A case that never
        // fills is watched for 4 s, time for several loads, and must send no event at all.
        StepSeconds(until - 0.1f);
        EXPECT_FALSE(provider->isRewardedVideoAvailable());
        StepSeconds(0.2f);
        EXPECT_EQ(provider->isRewardedVideoAvailable(), c.availableAfter > 0.0f);
        EXPECT_EQ(sent, c.availableAfter > 0.0f ? std::vector<std::string>{"available"}
                                                : std::vector<std::string>{});
    }
}

TEST_F(LocalVideoProviderTest, WithoutADelayAVideoIsReadyAtOnce) {
    Make(LocalVideoSettings::ForMode(LocalVideoSettings::Mode::Always));
    EXPECT_TRUE(provider->isRewardedVideoAvailable());
}

TEST_F(LocalVideoProviderTest, LoadingHoldsWhileTheApplicationIsPaused) {
    Make(Settings(1.0f, 0.0f, 1.0f));
    provider->SetPause(true);
    // Three seconds are three times the load delay, so a load that went on during the pause would
    // have finished by now.
    StepSeconds(3.0f);
    EXPECT_FALSE(provider->isRewardedVideoAvailable());
    provider->SetPause(false);
    StepSeconds(1.1f);
    EXPECT_TRUE(provider->isRewardedVideoAvailable());
}

TEST_F(LocalVideoProviderTest, AShowFailsWhenNothingIsLoadedOrByTheFailureRate) {
    // The draws go to the first load, the second show, the next load and the third show. The first
    // show finds nothing loaded and must not draw; if it did, the later values would shift and the
    // third show would fail.
    Make(Settings(1.0f, 0.3f, 1.0f), {0.0, 0.2, 0.0, 0.5});
    provider->ShowRewardedVideo(1);
    EXPECT_EQ(sent, std::vector<std::string>{"failed 509"});
    StepSeconds(1.1f);
    sent.clear();
    provider->ShowRewardedVideo(2);  // draws 0.2 < 0.3: fails, and the video is used up
    EXPECT_EQ(sent, (std::vector<std::string>{"unavailable", "failed 520"}));
    EXPECT_EQ(provider->clip(), nullptr);
    EXPECT_TRUE(provider->loading());
    StepSeconds(1.1f);
    sent.clear();
    provider->ShowRewardedVideo(3);  // draws 0.5: plays
    EXPECT_EQ(sent, (std::vector<std::string>{"unavailable", "opened", "started"}));
    EXPECT_NE(provider->clip(), nullptr);
}

TEST_F(LocalVideoProviderTest, AClipPlayedToItsEndEarnsThenClosesAndTheNextLoadBegins) {
    Make(Settings(1.0f, 0.0f, 0.5f, 2.0f));
    StepSeconds(0.6f);
    sent.clear();
    fake.OnDisableAudio();  // as the gateway does before a show
    provider->ShowRewardedVideo(1);
    EXPECT_EQ(fake.alone, std::vector<std::string>{"video_jingle"});
    EXPECT_TRUE(calls.Has("alone video_jingle (audio off)"));
    // The clip has to run on real time: with the scale at 0 it must still reach its end at 2 s,
    // after the check at 1.9 s and before the one at 2.1 s.
    engine::Time::SetTimeScale(0.0f);  // a paused game holds nothing of the clip
    StepSeconds(1.9f);
    EXPECT_EQ(sent, (std::vector<std::string>{"unavailable", "opened", "started"}));
    StepSeconds(0.2f);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"unavailable", "opened", "started", "ended", "rewarded", "closed"}));
    EXPECT_EQ(provider->clip(), nullptr);
    // The scale is still 0, so this also shows that the load delay of 0.5 s, counted from the
    // close, runs on real time.
    StepSeconds(0.6f);
    EXPECT_TRUE(provider->isRewardedVideoAvailable());
}

TEST_F(LocalVideoProviderTest, TheCloseButtonEndsTheClipEarlyAndEarnsNothing) {
    Make(Settings(1.0f, 0.0f, 0.0f, 5.0f));
    provider->ShowRewardedVideo(1);
    // The button is clicked through the UI system, which needs its layout before it can be found
    // and pressed.
    Step(2);  // laid out
    sent.clear();
    ASSERT_TRUE(engine::ui::UiSystem::Get().ClickByName("btnCloseVideo"));
    // Neither "ended" nor "rewarded" may appear, since a clip closed early earns nothing.
    EXPECT_EQ(sent, (std::vector<std::string>{"closed", "available"}));  // the next one loads at once
    EXPECT_EQ(provider->clip(), nullptr);
    StepSeconds(6.0f);  // past the clip's length: nothing more comes of it
    EXPECT_EQ(sent, (std::vector<std::string>{"closed", "available"}));
}

TEST_F(LocalVideoProviderTest, TheCountdownShowsTheSecondsLeft) {
    Make(Settings(1.0f, 0.0f, 0.0f, 3.0f));
    provider->ShowRewardedVideo(1);
    slowshot::RewardedClip* clip = provider->clip();
    ASSERT_NE(clip, nullptr);
    struct Mark {
        float at;  // seconds into the clip
        const char* shows;
    };
    const Mark marks[] = {{0.0f, "3"}, {0.5f, "3"}, {1.25f, "2"}, {2.5f, "1"}};
    float now = 0.0f;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        // The marks are counted from the start of the clip, so each step covers only the
        // difference from the mark before. At 1.25 s there are 1.75 s left, shown as 2. The last
        // mark is before the end at 3 s, so the clip pointer is still good.
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(clip->countdownText(), m.shows);
        EXPECT_NEAR(clip->remaining(), 3.0f - m.at, kDelta);
    }
}

TEST_F(LocalVideoProviderTest, TheClipCoversTheScreenAbovePopupsAndTakesTheTouches) {
    Make(Settings(1.0f, 0.0f, 0.0f));
    provider->ShowRewardedVideo(1);
    Step(2);
    engine::ui::Canvas* canvas = provider->clip()->canvas();
    ASSERT_NE(canvas, nullptr);
    // The margin of 1000 leaves room for popups stacked above the first sort order.
    EXPECT_GT(canvas->sortOrder, slowshot::PopupManager::kFirstSortOrder + 1000);
    EXPECT_TRUE(engine::ui::UiSystem::Get().IsPointerOver({480.0f, 400.0f}));
    // The second point is close to a corner of the 960 by 540 screen, so it catches a clip that
    // takes touches only around its middle.
    EXPECT_TRUE(engine::ui::UiSystem::Get().IsPointerOver({5.0f, 535.0f}));
}

TEST(CountdownSecondsTest, RoundsUpSoTheRewardComesAsTheCountLeavesOne) {
    struct Case {
        float remaining;
        int shown;
    };
    // Any part of a second counts as a whole one, so 4.01 shows 5 and 0.2 shows 1. Zero and below
    // show 0, which covers a last frame that runs past the end.
    for (const Case c :
         {Case{5.0f, 5}, Case{4.01f, 5}, Case{4.0f, 4}, Case{0.2f, 1}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(slowshot::CountdownSeconds(c.remaining), c.shown);
    }
}

TEST(VideoJingleTest, IsShortAudibleAndNotClipped) {
    const auto jingle = slowshot::MakeVideoJingle();
    ASSERT_NE(jingle, nullptr);
    EXPECT_GT(jingle->length(), 0.4f);
    EXPECT_LT(jingle->length(), 2.0f);
    // The peak is taken on the samples as floats, where a value above 1 would be beyond full
    // scale; the lower bound keeps the jingle from being near silence.
    const float peak = engine::synth::Peak(engine::FromPcm16(jingle->samples()));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
}

TEST(LocalVideoSettingsTest, ModesReadBackByTheirNamesAndBehaveAsNamed) {
    using Mode = LocalVideoSettings::Mode;
    for (Mode m : {Mode::Never, Mode::Always, Mode::Flaky}) {
        SCOPED_TRACE(std::string(slowshot::ToString(m)));
        EXPECT_EQ(slowshot::ParseVideoMode(slowshot::ToString(m)), m);
    }
    // Names are matched exactly: the capitalised form is refused, although the name that ToString
    // gives for the same mode is accepted.
    EXPECT_FALSE(slowshot::ParseVideoMode("Always"));
    EXPECT_FALSE(slowshot::ParseVideoMode(""));
    const auto never = LocalVideoSettings::ForMode(Mode::Never);
    const auto always = LocalVideoSettings::ForMode(Mode::Always);
    const auto flaky = LocalVideoSettings::ForMode(Mode::Flaky);
    EXPECT_EQ(never.fillRate, 0.0f);
    EXPECT_EQ(always.fillRate, 1.0f);
    EXPECT_EQ(always.showFailRate, 0.0f);
    EXPECT_EQ(always.loadDelay, 0.0f);
    EXPECT_GT(flaky.fillRate, 0.0f);
    EXPECT_LT(flaky.fillRate, 1.0f);
    EXPECT_GT(flaky.showFailRate, 0.0f);
}

/// The gateway over the game's own provider, as the program installs them.
class RewardedVideoFlowTest : public LocalVideoProviderTest {
protected:
    // Neither SetEvents nor Init is called on the provider here; that is left to AdsManager. The
    // empty list makes each draw 0, so a clip plays only when the settings have a failure rate of
    // 0.
    slowshot::AdsManager& Gateway(LocalVideoSettings settings) {
        auto& object = engine::GameObject::Create("AdsManager");
        auto& local = object.AddComponent<LocalVideoProvider>(
            settings, std::make_unique<ListedDraws>(std::deque<double>{}), services);
        provider = &local;
        return object.AddComponent<slowshot::AdsManager>(
            services, slowshot::InterfaceHandle<slowshot::IRewardedVideoProvider>(local), "");
    }
    // A list and not a single flag, so that a missing answer or a second one fails the comparison.
    std::vector<bool> answers;
};

TEST_F(RewardedVideoFlowTest, AWatchedClipPaysAndAClosedOneDoesNot) {
    struct Case {
        const char* name;
        bool closeEarly;
        bool answer;
    };
    for (const Case c : {Case{"watched to the end", false, true}, Case{"closed early", true, false}}) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // The fake services belong to the fixture and outlast the engine, so the reward of the
        // first case would otherwise be counted in the second.
        fake.items.clear();
        answers.clear();
        slowshot::AdsManager& ads = Gateway(Settings(1.0f, 0.0f, 0.0f, 2.0f));
        ASSERT_TRUE(ads.IsVideoReady());
        ads.ShowRewardBasedVideo([this](bool r) { answers.push_back(r); });
        EXPECT_FALSE(fake.audioOn);
        Step(2);
        if (c.closeEarly) {
            ASSERT_TRUE(engine::ui::UiSystem::Get().ClickByName("btnCloseVideo"));
        }
        // Longer than the 2 s clip in both cases, so a reward that still came after an early close
        // would be caught.
        StepSeconds(2.5f);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_TRUE(fake.audioOn);
        EXPECT_EQ(fake.items[slowshot::ItemID::VIDEO_ADS], c.answer ? 1 : 0);
        EXPECT_TRUE(ads.IsVideoReady());  // the next one loaded at once
    }
}

TEST_F(RewardedVideoFlowTest, NeverAnswersFalseAtOnce) {
    slowshot::AdsManager& ads = Gateway(LocalVideoSettings::ForMode(LocalVideoSettings::Mode::Never));
    StepSeconds(5.0f);
    EXPECT_FALSE(ads.IsVideoReady());
    ads.ShowRewardBasedVideo([this](bool r) { answers.push_back(r); });
    // No frame runs between the call and this check, so the answer has to come from inside the
    // call. The empty list below shows that no jingle was started.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(fake.alone.empty());
}

}  // namespace
