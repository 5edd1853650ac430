/*
 * Exercises AdsManager against a provider that does nothing by itself: a test asks for a video,
 * reads the show id the provider was handed, and sends that id back through the event callbacks
 * the manager registered. The outcome is read from the recorded answers, from the fake services
 * (audio, items, events, mission totals) and from the call log, which also gives the order of
 * things. Events can be sent only once a manager exists, because its start is what fills in the
 * provider's callbacks.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/interface_handle.h"
#include "common/item_id.h"
#include "common/services/services.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scripted_events.h"
#include "engine/platform/device.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace {

using slowshot::ItemID;
using slowshot::VideoShowId;

/// A provider the test drives by hand: it records what it is asked and sends the events the test
/// tells it to.
class FakeProvider final : public engine::Object, public slowshot::IRewardedVideoProvider {
public:
    // Keeps the manager's callbacks so that the fixture's helpers can call them. Before this has
    // run they are empty and there is nothing to send through.
    void SetEvents(slowshot::RewardedVideoEvents e) override { events = std::move(e); }
    void SetUserId(std::string_view id) override { userId = std::string(id); }
    void Init(std::string_view key) override { initKey = std::string(key); }
    void ValidateIntegration() override { ++validated; }
    bool isRewardedVideoAvailable() const override { return available; }
    // Only notes the id. No event follows on its own, so a request stays open until the test sends
    // one that finishes it.
    void ShowRewardedVideo(VideoShowId show) override { shows.push_back(show); }
    void SetPause(bool paused) override { pauses.push_back(paused); }

    // Gives the id of the latest show, or 0 when nothing has been shown yet.
    VideoShowId lastShow() const { return shows.empty() ? 0 : shows.back(); }

    slowshot::RewardedVideoEvents events;
    std::string userId, initKey;
    int validated = 0;
    bool available = true;
    std::vector<VideoShowId> shows;
    std::vector<bool> pauses;
};

/// Restores the focus flag the engine keeps for the whole process.
struct ScopedFocus {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the next
    // test does not start unfocused.
    ~ScopedFocus() { engine::Application::SetFocused(true); }
};

// Holds one set of fakes per test. `calls` is declared before `fake` because `fake` takes its
// address, and `ads` is only a pointer to a component owned elsewhere: a test that replaces the
// engine must call Make again before using it.
class AdsManagerTest : public testing_support::EngineTest {
protected:
    AdsManagerTest() {
        fake.Install(*services);
        engine::Device::Current().installId = "0123456789abcdef0123456789abcdef";
    }

    // Hands the manager a handle to the fixture's own provider, so the test keeps driving the same
    // object the manager talks to. After a change of engine, another call points `ads` at the new
    // component and the provider's callbacks at the new manager.
    slowshot::AdsManager& Make() {
        ads = &engine::GameObject::Create("AdsManager")
                   .AddComponent<slowshot::AdsManager>(
                       services, slowshot::InterfaceHandle<slowshot::IRewardedVideoProvider>(provider), kKey);
        return *ads;
    }

    /// A callback that writes its answer into `answers` (and into the call log).
    std::function<void(bool)> Answer(std::string who = "caller") {
        // `who` is copied because the answer may come long after this call returned. With "first"
        // and an unearned video the entry reads "first false", which lets a test tell apart the
        // answers of two requests.
        return [this, who](bool rewarded) {
            answers.push_back(who + (rewarded ? " true" : " false"));
            calls.Add(answers.back());
        };
    }

    // The provider's events, as a real client would send them.
    void Ended(VideoShowId s) { provider.events.onEnded(s); }
    void Rewarded(VideoShowId s) { provider.events.onRewarded(s, "Reward", 1); }
    void Closed(VideoShowId s) { provider.events.onClosed(s); }
    void Failed(VideoShowId s) { provider.events.onShowFailed(s, 520, "could not play"); }

    static constexpr const char* kKey = "app-key-7f3e";
    testing_support::CallLog calls;
    testing_support::FakeServices fake{&calls};
    std::shared_ptr<slowshot::Services> services = std::make_shared<slowshot::Services>();
    FakeProvider provider;
    slowshot::AdsManager* ads = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AdsManagerTest, StartsTheProviderWithTheInstallIdAndKeepsTheKeyOutOfTheLog) {
    // Opened before Make, so that the lines written while the manager starts are caught too.
    engine::ScopedLogCapture log;
    Make();
    EXPECT_EQ(provider.userId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(provider.initKey, kKey);
    EXPECT_EQ(provider.validated, 1);
    ASSERT_TRUE(provider.events.onClosed);
    EXPECT_TRUE(log.Contains("AdsManager init"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

// The switch has to be exactly 1: the row with 2 is not ready although a video is loaded.
TEST_F(AdsManagerTest, ReadyNeedsALoadedVideoAndTheRemoteSwitch) {
    struct Case {
        const char* name;
        bool loaded;
        int showVideo;
        bool ready;
    };
    const Case cases[] = {
        {"loaded, switch on", true, 1, true},
        {"loaded, switch off", true, 0, false},
        {"loaded, switch any other value", true, 2, false},
        {"nothing loaded, switch on", false, 1, false},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.available = c.loaded;
        // Set after the manager was made and changed for each row, so the manager must read the
        // value at every call; one kept from the start would fail the later rows.
        fake.remoteInts["show_video"] = c.showVideo;
        EXPECT_EQ(ads->IsVideoReady(), c.ready);
    }
}

// A refused request is answered inside the call itself, without a frame passing, and leaves
// nothing pending.
TEST_F(AdsManagerTest, NoVideoToShowAnswersFalseAtOnceWithoutMuting) {
    struct Case {
        const char* name;
        bool loaded;
        int showVideo;
    };
    const Case cases[] = {{"remote switch off, video loaded", true, 0}, {"nothing loaded", false, 1}};
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.available = c.loaded;
        fake.remoteInts["show_video"] = c.showVideo;
        answers.clear();
        ads->ShowRewardBasedVideo(Answer());
        EXPECT_EQ(answers, std::vector<std::string>{"caller false"});
        EXPECT_FALSE(ads->hasPendingRequest());
    }
    // These checks cover both rows together, since the log, the shows and the events are not
    // cleared in the loop: a refused request neither mutes, nor reaches the provider, nor counts
    // as a show.
    EXPECT_FALSE(calls.Has("audio off"));
    EXPECT_TRUE(provider.shows.empty());
    EXPECT_EQ(fake.EventCount("show_video"), 0);
    // The last row left nothing loaded, so this request is refused as well, and the manager must
    // check for an empty callback before answering.
    ads->ShowRewardBasedVideo(nullptr);  // no callback: nothing to call
}

TEST_F(AdsManagerTest, EveryOutcomeAnswersOnceWithTheAudioOnAndCountsOnlyAnEarnedVideo) {
    enum Sent { End, Reward, Close, Fail };
    struct Case {
        const char* name;
        std::vector<Sent> events;
        bool answer;
    };
    // Either the ended or the rewarded event alone earns the video, and both together still count
    // once: {End, Reward, Close} expects one "caller true", one VIDEO_ADS item and a mission total
    // of 1. In {End, Close, Fail} the close settles the request, so the late failure must not add
    // a second answer.
    const Case cases[] = {
        {"played to its end without the rewarded event", {End, Close}, true},
        {"rewarded without the ended event", {Reward, Close}, true},
        {"ended and rewarded", {End, Reward, Close}, true},
        {"closed early", {Close}, false},
        {"show failed", {Fail}, false},
        {"show failed, then closed", {Fail, Close}, false},
        {"closed, then a late failure", {End, Close, Fail}, true},
        {"closed twice", {Close, Close}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed in its own step because a bare assignment would build the
        // new one while the old one still lives.
        engine.reset();  // one engine at a time
        engine = std::make_unique<engine::Engine>();
        // The fakes outlive the engine, so what one row counted would add to the next: without
        // clearing, the second row would find two show events instead of one.
        fake.items.clear();
        fake.quests.clear();
        fake.events.clear();
        answers.clear();
        Make();
        ads->ShowRewardBasedVideo(Answer());
        EXPECT_FALSE(fake.audioOn);  // muted while it shows
        // Read once, before any event goes out, so that the late events in a row carry the same id
        // as the first.
        const VideoShowId show = provider.lastShow();
        for (Sent s : c.events) {
            switch (s) {
                case End:
                    Ended(show);
                    break;
                case Reward:
                    Rewarded(show);
                    break;
                case Close:
                    Closed(show);
                    break;
                case Fail:
                    Failed(show);
                    break;
            }
        }
        // Gives a second or delayed answer a few frames to turn up before the answers are compared
        // exactly.
        Step(3);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer ? "caller true" : "caller false"});
        EXPECT_TRUE(fake.audioOn);
        // The failed rows expect one show event too, so it counts videos asked for and not videos
        // watched.
        EXPECT_EQ(fake.EventCount("show_video"), 1);
        EXPECT_EQ(fake.items[ItemID::VIDEO_ADS], c.answer ? 1 : 0);
        EXPECT_EQ(fake.Total("Watch_Video_Ads"), c.answer ? 1 : 0);
    }
}

// Closing the video without the focus must hold back everything, not just the callback: the sound
// stays off and the item stays uncounted until the focus returns.
TEST_F(AdsManagerTest, TheAnswerWaitsWhileUnfocusedAndComesInTheFirstFrameWithTheFocus) {
    ScopedFocus restore;
    engine::ScriptedEvents events;
    engine->SetPlatformEvents(&events);
    Make();
    ads->ShowRewardBasedVideo(Answer());
    events.At(2, engine::ScriptedEvents::Action::FocusLost);  // the video's own screen in front
    events.At(6, engine::ScriptedEvents::Action::FocusGained);
    // Runs frames 1 and 2, so the focus is already lost when the video ends and closes below.
    Step(2);
    Ended(provider.lastShow());
    Closed(provider.lastShow());
    Step(3);  // frames 3 to 5: still in the background
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(fake.audioOn);
    EXPECT_EQ(fake.items[ItemID::VIDEO_ADS], 0);
    Step();  // frame 6: the focus is back
    EXPECT_EQ(answers, std::vector<std::string>{"caller true"});
}

TEST_F(AdsManagerTest, AnEarnedVideoIsCountedAndTheAudioIsOnBeforeTheCallerHearsOfIt) {
    fake.items[ItemID::VIDEO_ADS] = 4;
    Make();
    // The values start at -1 and false so that the checks below fail if the callback never runs.
    int videos = -1, mission = -1;
    bool audioOn = false;
    // Copies the state from inside the callback, since a check after the call could not tell
    // whether the counting came before or after the answer. Starting from 4 items, the caller must
    // already see 5.
    ads->ShowRewardBasedVideo([&](bool rewarded) {
        EXPECT_TRUE(rewarded);
        videos = fake.items[ItemID::VIDEO_ADS];
        mission = fake.Total("Watch_Video_Ads");
        audioOn = fake.audioOn;
        calls.Add("answered");
    });
    Ended(provider.lastShow());
    Closed(provider.lastShow());
    EXPECT_EQ(videos, 5);
    EXPECT_EQ(mission, 1);
    EXPECT_TRUE(audioOn);
    // The profile must be saved before the caller is told, so the log has to show the save first.
    EXPECT_LT(calls.IndexOf("profile Save"), calls.IndexOf("answered"));
}

// There is room for one waiting request. A newer one pushes it out, and the older caller hears
// false before the new video shows.
TEST_F(AdsManagerTest, ASecondRequestAnswersTheWaitingOneFalseFirst) {
    struct Case {
        const char* name;
        bool closedAndUnfocused;  // the first waits for the focus rather than showing
    };
    for (const Case c :
         {Case{"while the first shows", false}, Case{"while the first waits for the focus", true}}) {
        SCOPED_TRACE(c.name);
        ScopedFocus restore;
        engine.reset();  // one engine at a time
        engine = std::make_unique<engine::Engine>();
        answers.clear();
        Make();
        ads->ShowRewardBasedVideo(Answer("first"));
        const VideoShowId first = provider.lastShow();
        if (c.closedAndUnfocused) {
            // Without the focus, the ended and closed events leave the first request earned but
            // unanswered. It still hears false when the second one arrives, and its video is not
            // counted, which is why the item total stays 0.
            engine::Application::SetFocused(false);
            Ended(first);
            Closed(first);
        }
        ads->ShowRewardBasedVideo(Answer("second"));
        EXPECT_EQ(answers, std::vector<std::string>{"first false"});
        const VideoShowId second = provider.lastShow();
        // The ids must differ, as they are the only thing that tells an event of the old show from
        // one of the new.
        EXPECT_NE(second, first);
        EXPECT_FALSE(fake.audioOn);  // the second video shows now
        engine::Application::SetFocused(true);
        Step(2);  // the first one's wait, if any, finds it answered
        EXPECT_EQ(answers, std::vector<std::string>{"first false"});
        Closed(second);
        EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second false"}));
        EXPECT_EQ(fake.items[ItemID::VIDEO_ADS], 0);
    }
}

// Events are matched by show id. The failure settles the first request at once, and whatever still
// comes with its id must be ignored while the second one shows.
TEST_F(AdsManagerTest, LateEventsOfAnAnsweredRequestDoNotReachTheNextOne) {
    Make();
    ads->ShowRewardBasedVideo(Answer("first"));
    const VideoShowId first = provider.lastShow();
    Failed(first);
    ads->ShowRewardBasedVideo(Answer("second"));
    const VideoShowId second = provider.lastShow();
    Ended(first);
    Rewarded(first);
    // If the old ended or rewarded event marked the current request as earned, closing the second
    // video early would wrongly answer true and count an item.
    EXPECT_FALSE(ads->isRewarded());
    Closed(first);
    Failed(first);
    EXPECT_EQ(answers, std::vector<std::string>{"first false"});
    EXPECT_FALSE(fake.audioOn);  // the second still shows
    Closed(second);
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second false"}));
    EXPECT_EQ(fake.items[ItemID::VIDEO_ADS], 0);
}

// The manager has to let go of the finished request before it calls the callback. If it cleared
// its state afterwards, it would wipe out the request just made from inside the answer.
TEST_F(AdsManagerTest, ACallerMayAskForTheNextVideoFromItsAnswer) {
    Make();
    ads->ShowRewardBasedVideo([&](bool) { ads->ShowRewardBasedVideo(Answer("again")); });
    Closed(provider.lastShow());
    // Still empty, because the first callback records nothing and the second video has not closed
    // yet.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(provider.shows.size(), 2u);
    Ended(provider.lastShow());
    Closed(provider.lastShow());
    EXPECT_EQ(answers, std::vector<std::string>{"again true"});
}

TEST_F(AdsManagerTest, EachEventWritesItsLine) {
    struct Case {
        const char* name;
        std::function<void(const slowshot::RewardedVideoEvents&, VideoShowId)> send;
        const char* line;
    };
    // The rows share one manager and one request, so their order matters. The "closed" row settles
    // the request and its line names it; the next row sends the same id again with nothing
    // waiting, and its line ends after the blank.
    const Case cases[] = {
        {"available", [](auto& e, auto) { e.onAvailabilityChanged(true); },
         "pelki-script: I got RewardedVideoAvailabilityChangedEvent, value = True"},
        {"not available", [](auto& e, auto) { e.onAvailabilityChanged(false); },
         "pelki-script: I got RewardedVideoAvailabilityChangedEvent, value = False"},
        {"opened", [](auto& e, auto s) { e.onOpened(s); }, "pelki-script: I got RewardedVideoAdOpenedEvent"},
        {"started", [](auto& e, auto s) { e.onStarted(s); },
         "pelki-script: I got RewardedVideoAdStartedEvent"},
        {"ended", [](auto& e, auto s) { e.onEnded(s); }, "pelki-script: I got RewardedVideoAdEndedEvent"},
        {"rewarded", [](auto& e, auto s) { e.onRewarded(s, "Coins", 25); },
         "pelki-script: I got RewardedVideoAdRewardedEvent, amount = 25 name = Coins"},
        {"clicked", [](auto& e, auto s) { e.onClicked(s, "Coins"); },
         "pelki-script: I got RewardedVideoAdClickedEvent, name = Coins"},
        {"closed", [](auto& e, auto s) { e.onClosed(s); },
         "pelki-script: I got RewardedVideoAdClosedEvent video request 1"},
        {"closed with nothing waiting", [](auto& e, auto s) { e.onClosed(s); },
         "pelki-script: I got RewardedVideoAdClosedEvent "},
        {"show failed", [](auto& e, auto s) { e.onShowFailed(s, 7, "no fill"); },
         "pelki-script: I got RewardedVideoAdShowFailedEvent, code :  7, description : no fill"},
    };
    Make();
    ads->ShowRewardBasedVideo(Answer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row makes the first line the one for this event. Lines that
        // follow it are not compared.
        engine::ScopedLogCapture log;
        c.send(provider.events, provider.lastShow());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front(), c.line);
    }
}

// Losing the focus in frame 2 pauses the provider and regaining it in frame 3 resumes it. The list
// is compared whole, so a pause call at the start or a repeated one would fail.
TEST_F(AdsManagerTest, ThePauseOfTheApplicationReachesTheProvider) {
    ScopedFocus restore;
    engine::ScriptedEvents events;
    engine->SetPlatformEvents(&events);
    Make();
    events.At(2, engine::ScriptedEvents::Action::FocusLost);
    events.At(3, engine::ScriptedEvents::Action::FocusGained);
    Step(3);
    EXPECT_EQ(provider.pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, WithoutAProviderNothingIsReadyAndEveryRequestHearsFalse) {
    engine::ScopedLogCapture log;
    // Built by hand with an empty handle, because Make passes the fixture's provider. The manager
    // has to start without it and still answer each request instead of leaving the caller waiting.
    ads = &engine::GameObject::Create("AdsManager")
               .AddComponent<slowshot::AdsManager>(services,
                                                   engine::Handle<slowshot::IRewardedVideoProvider>(), kKey);
    EXPECT_TRUE(log.Contains("no rewarded-video provider"));
    EXPECT_FALSE(ads->IsVideoReady());
    ads->ShowRewardBasedVideo(Answer());
    EXPECT_EQ(answers, std::vector<std::string>{"caller false"});
}

// The installed handle leads to the same component, so a change in the provider's availability
// shows through the services at the next call.
TEST_F(AdsManagerTest, InstalledItIsTheGamesRewardedVideo) {
    Make();
    services->Install(slowshot::InterfaceHandle<slowshot::IRewardedVideo>(*ads));
    provider.available = false;
    EXPECT_FALSE(services->rewardedVideo().IsVideoReady());
    provider.available = true;
    EXPECT_TRUE(services->rewardedVideo().IsVideoReady());
}

}  // namespace
