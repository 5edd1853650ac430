#include "services/remote_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/platform/memory_preference_store.h"
#include "services/remote_config_support.h"
#include "services/remote_document.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace {

using remote_test::FixedNow;
using remote_test::PumpUntil;
using slowshot::RemoteConfig;

constexpr const char* kUrl = "https://config.example.org/slowshot.json";

class RemoteConfigTest : public ::testing::Test {
protected:
    slowshot::RemoteConfigSettings Settings() {
        return {.timeoutSeconds = 5.0, .store = &store, .clock = FixedNow};
    }
    std::unique_ptr<RemoteConfig> Make(std::string url = kUrl) {
        return std::make_unique<RemoteConfig>(http, std::move(url), Settings());
    }
    /// A configuration whose fetch was answered with `body` (status 200).
    std::unique_ptr<RemoteConfig> Fetched(const std::string& body) {
        auto config = Make();
        config->FetchDataAsync();
        EXPECT_TRUE(http.AnswerBody(body));
        return config;
    }
    std::vector<std::string> Lines() const { return log.lines(); }

    engine::MemoryPreferenceStore store;
    remote_test::ScriptedHttpClient http;
    engine::ScopedLogCapture log;
};

TEST_F(RemoteConfigTest, BeforeAnyFetchEveryReadIsTheCallersFallback) {
    auto config = Make();
    config->FetchDataAsync();  // out, not answered
    EXPECT_FALSE(config->IsInit());
    EXPECT_TRUE(config->isShowVideoAds());
    EXPECT_TRUE(config->isShowApiRate());
    EXPECT_EQ(config->GetIntValue("android_version", 7), 7);
    EXPECT_EQ(config->GetIntValue("show_video", 4), 4) << "the caller's fallback, not the registered default";
    EXPECT_FLOAT_EQ(config->GetFloatValue("progress_revive_level_normal", 0.25), 0.25f);
    EXPECT_EQ(config->GetStringValue("Revive_Level", "none"), "none");
    EXPECT_TRUE(config->GetBooleanValue("anything", true));
}

TEST_F(RemoteConfigTest, DefaultsAreRegisteredInTheirOrderAndKinds) {
    const auto& d = slowshot::RemoteDefaults().entries;
    const std::vector<std::string> order = {"show_video",
                                            "android_version",
                                            "type_update",
                                            "progress_revive_level_normal",
                                            "progress_revive_level_boss",
                                            "Revive_Level",
                                            "button_x2",
                                            "api_rate"};
    ASSERT_EQ(d.size(), order.size());
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(d[i].first, order[i]);
        const bool progress = order[i].rfind("progress_", 0) == 0;
        EXPECT_EQ(std::holds_alternative<double>(d[i].second), progress);
        EXPECT_EQ(std::holds_alternative<std::string>(d[i].second), order[i] == "Revive_Level");
    }
    EXPECT_EQ(std::get<double>(d[4].second), static_cast<double>(0.8f)) << "the float 0.8 widened";
}

TEST_F(RemoteConfigTest, KeysTheServerLeavesOutReadTheirRegisteredDefaultsOnceActive) {
    auto config = Fetched(R"({"android_version": 12})");
    ASSERT_TRUE(config->IsInit());
    EXPECT_EQ(config->GetIntValue("android_version", 0), 12);
    EXPECT_EQ(config->GetIntValue("button_x2", 9), 1);
    EXPECT_EQ(config->GetIntValue("show_video", 9), 1);
    EXPECT_FLOAT_EQ(config->Get_Progress_revive_level_normal(), 0.5f);
    EXPECT_FLOAT_EQ(config->GetFloatValue("progress_revive_level_boss", 0.0), 0.8f);
    EXPECT_EQ(config->GetStringValue("Revive_Level", "x"), "");
    EXPECT_EQ(config->GetIntValue("never_registered", 5), 5);
}

TEST_F(RemoteConfigTest, SwitchesFollowTheServedValues) {
    struct Case {
        const char* document;
        bool videos, apiRate;
    };
    const Case cases[] = {
        {R"({"show_video": 0})", false, true}, {R"({"show_video": 1})", true, true},
        {R"({"show_video": 2})", false, true},  // only 1 turns videos on
        {R"({"api_rate": 0})", true, false},   {R"({"show_video": 0, "api_rate": 0})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto config = Fetched(c.document);
        EXPECT_EQ(config->isShowVideoAds(), c.videos);
        EXPECT_EQ(config->isShowApiRate(), c.apiRate);
    }
}

TEST_F(RemoteConfigTest, DoubleCoinsAreOfferedOnEveryNthLevelAndNeverForZero) {
    struct Case {
        const char* document;
        std::set<int> offered;  // among levels 1 to 9
    };
    const Case cases[] = {
        {R"({"button_x2": 3})", {3, 6, 9}},     {R"({"button_x2": 0})", {}},
        {R"({"button_x2": -2})", {}},           {R"({"button_x2": 1})", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {R"({})", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto config = Fetched(c.document);
        std::set<int> offered;
        for (int level = 1; level <= 9; ++level)
            if (config->OffersDoubleCoins(level)) offered.insert(level);
        EXPECT_EQ(offered, c.offered);
    }
}

TEST_F(RemoteConfigTest, AValueThatCannotBeReadAsTheAskedTypeGivesTheFallback) {
    auto config = Fetched(R"({"whole": 5, "big": 5000000000, "half": 2.5, "text": "on", "flag": true})");
    ASSERT_TRUE(config->IsInit());
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
        bool asBool;
    };
    // Fallbacks: -1, -1.5, "?", false.
    const Case cases[] = {
        {"whole", 5, 5.0f, "5", false},    {"big", -1, 5e9f, "5000000000", false},
        {"half", -1, 2.5f, "2.5", false},  {"text", -1, -1.5f, "on", false},
        {"flag", -1, -1.5f, "true", true}, {"missing", -1, -1.5f, "?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config->GetIntValue(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(config->GetFloatValue(c.key, -1.5), c.asFloat);
        EXPECT_EQ(config->GetStringValue(c.key, "?"), c.asString);
        EXPECT_EQ(config->GetBooleanValue(c.key, false), c.asBool);
    }
}

TEST_F(RemoteConfigTest, ABadDocumentIsRefusedWholeOrKeyByKeyAndSaysWhere) {
    struct Case {
        const char* name;
        const char* document;
        bool active;
        const char* says;  // besides the address
        int showVideo;     // read with fallback 9
        int buttonX2;      // read with fallback 9
    };
    const Case cases[] = {
        {"not JSON", R"({"show_video": 0)", false, "is not valid JSON", 9, 9},
        {"not an object", "[0, 3]", false, "should hold a JSON object, not an array", 9, 9},
        {"empty text", "", false, "is not valid JSON", 9, 9},
        {"a text for a whole number", R"({"show_video": "no", "button_x2": 3})", true,
         "key 'show_video' should be a whole number, not a string", 1, 3},
        {"a decimal for a whole number", R"({"show_video": 0.5, "button_x2": 3})", true,
         "key 'show_video' should be a whole number, not a decimal number", 1, 3},
        {"past 32 bits", R"({"button_x2": 4294967296, "show_video": 0})", true,
         "key 'button_x2' is out of range", 0, 1},
        {"a nested object", R"({"extra": {"a": 1}, "button_x2": 2})", true,
         "key 'extra' should be a number, a text or true/false, not an object", 1, 2},
        {"a list", R"({"show_video": [0]})", true, "key 'show_video' should be a whole number, not an array",
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteKey(RemoteConfig::kCacheKey);
        engine::ScopedLogCapture lines;
        auto config = Fetched(c.document);
        EXPECT_EQ(config->IsInit(), c.active);
        EXPECT_TRUE(lines.Contains(std::string(kUrl) + ": ") || lines.Contains(std::string(kUrl) + " "));
        EXPECT_TRUE(lines.Contains(c.says));
        EXPECT_EQ(lines.Contains("Fetch encountered an error."), !c.active);
        EXPECT_EQ(config->GetIntValue("show_video", 9), c.showVideo);
        EXPECT_EQ(config->GetIntValue("button_x2", 9), c.buttonX2);
    }
}

TEST_F(RemoteConfigTest, OutcomesOfAFetchLogTheirTextsAndOnlySuccessActivates) {
    auto answer = [](int status, std::string body, std::string error = {}, bool timedOut = false,
                     long long retryAfter = 0) {
        engine::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        r.error = std::move(error);
        r.timedOut = timedOut;
        r.retryAfterSeconds = retryAfter;
        return r;
    };
    struct Case {
        const char* name;
        engine::HttpResponse response;
        std::vector<std::string> lines;  // in order, among others
        bool active;
    };
    const Case cases[] = {
        {"served",
         answer(200, R"({"show_video": 0})"),
         {"Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time 2024-05-01 12:00:00 UTC).",
          "---------------- Remote Configuration Init success ---------------"},
         true},
        {"read from a file", answer(0, R"({"show_video": 0})"), {"Fetch completed successfully!"}, true},
        {"throttled",
         answer(429, "", {}, false, 90),
         {"Fetch encountered an error.", "Fetch throttled until 2024-05-01 12:01:30 UTC"},
         false},
        {"too many requests without a time",
         answer(429, ""),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"a server error",
         answer(500, R"({"show_video": 0})"),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"timed out",
         answer(0, "", "timed out", true),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"nobody listening",
         answer(0, "", "Couldn't connect to server"),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"cancelled", answer(0, "", "cancelled"), {"Fetch canceled."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteKey(RemoteConfig::kCacheKey);  // each outcome from a first start
        engine::ScopedLogCapture lines;
        auto config = Make();
        config->FetchDataAsync();
        ASSERT_TRUE(http.Answer(c.response));
        size_t at = 0;
        for (const std::string& expected : c.lines) {
            while (at < lines.lines().size() && lines.lines()[at] != expected) ++at;
            EXPECT_LT(at, lines.lines().size()) << "missing or out of order: " << expected;
        }
        EXPECT_EQ(lines.Contains("Init success"), c.active);
        EXPECT_EQ(config->IsInit(), c.active);
        EXPECT_EQ(config->isShowVideoAds(), !c.active) << "the served 0 only once active";
    }
}

TEST_F(RemoteConfigTest, OneRequestAtATimeAskingPastAnyCache) {
    auto config = Make();
    config->FetchDataAsync();
    config->FetchDataAsync();
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(log.Contains("Latest Fetch call still pending."));
    const engine::HttpRequest& sent = http.sent.front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.url, kUrl);
    EXPECT_DOUBLE_EQ(sent.timeoutSeconds, 5.0);
    EXPECT_NE(std::find(sent.headers.begin(), sent.headers.end(),
                        std::pair<std::string, std::string>{"Cache-Control", "no-cache"}),
              sent.headers.end());
    ASSERT_TRUE(http.AnswerBody("{}"));
    config->FetchDataAsync();  // the first is answered: a new one may go
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(RemoteConfigTest, WithoutAnAddressNothingIsFetchedAndTheLogSaysSo) {
    auto config = slowshot::CreateRemoteConfig(http, "", Settings());
    config->FetchDataAsync();
    EXPECT_TRUE(http.sent.empty());
    EXPECT_FALSE(config->IsInit());
    EXPECT_TRUE(log.Contains("no address set"));
}

TEST_F(RemoteConfigTest, AnAnswerAfterTheConfigurationIsGoneTouchesNothing) {
    auto config = Make();
    config->FetchDataAsync();
    config.reset();
    EXPECT_TRUE(http.AnswerBody(R"({"show_video": 0})"));
    EXPECT_FALSE(store.HasKey(RemoteConfig::kCacheKey));
}

TEST_F(RemoteConfigTest, AddressesInTheLogLoseAnythingThatCouldBeASecret) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://cfg.example.org/a.json", "https://cfg.example.org/a.json"},
        {"https://cfg.example.org/a.json?token=s3cret", "https://cfg.example.org/a.json"},
        {"https://user:s3cret@cfg.example.org:8443/a.json#frag", "https://cfg.example.org:8443/a.json"},
        {"http://s3cret@cfg.example.org?key=s3cret", "http://cfg.example.org"},
        {"file:///tmp/RemoteConfig.json", "file:///tmp/RemoteConfig.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(slowshot::LoggableAddress(c.url), c.logged);
    }
    engine::ScopedLogCapture lines;
    auto config =
        std::make_unique<RemoteConfig>(http, "https://u:s3cret@cfg.example.org/a?token=s3cret", Settings());
    config->FetchDataAsync();
    http.AnswerBody("not json");
    ASSERT_FALSE(lines.lines().empty());
    EXPECT_FALSE(lines.Contains("s3cret"));
    EXPECT_TRUE(lines.Contains("https://cfg.example.org/a"));
}

TEST_F(RemoteConfigTest, TheLastGoodValuesServeTheNextStartButNeverMakeItReady) {
    {
        auto first = Fetched(R"({"show_video": 0, "android_version": 40, "Revive_Level": "1,2"})");
        ASSERT_TRUE(first->IsInit());
    }
    ASSERT_TRUE(store.HasKey(RemoteConfig::kCacheKey));

    auto second = Make();  // the next start, before its fetch is answered
    EXPECT_FALSE(second->IsInit()) << "the start-up update check must not follow an old run's values";
    EXPECT_FALSE(second->isShowVideoAds()) << "an operator's switch stays off offline";
    EXPECT_EQ(second->GetIntValue("android_version", 0), 40);
    EXPECT_EQ(second->DataRevive(), "1,2");
    EXPECT_EQ(second->GetIntValue("button_x2", 7), 7) << "never served: the caller's fallback";

    second->FetchDataAsync();
    engine::HttpResponse unavailable;
    unavailable.status = 503;
    http.Answer(unavailable);
    EXPECT_FALSE(second->IsInit());
    EXPECT_FALSE(second->isShowVideoAds()) << "a failed fetch keeps the cached values";

    auto third = Fetched(R"({"show_video": 1})");
    EXPECT_TRUE(third->isShowVideoAds());
    EXPECT_EQ(third->GetIntValue("android_version", 99), 0) << "no longer served: its registered default";
    auto fourth = Make();
    EXPECT_EQ(fourth->GetIntValue("android_version", 99), 99) << "the cache holds the last fetch only";
    EXPECT_TRUE(fourth->isShowVideoAds());
}

TEST_F(RemoteConfigTest, ACorruptCacheIsIgnoredAndLogged) {
    struct Case {
        const char* cached;
        const char* says;
        int showVideo;  // read with fallback 9
    };
    const Case cases[] = {
        {"{\"show_video\": 0", "corrupt", 9},
        {"[1]", "corrupt", 9},
        {R"({"show_video": "off", "button_x2": 4})", "key 'show_video'", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        store.SetString(RemoteConfig::kCacheKey, c.cached);
        engine::ScopedLogCapture lines;
        auto config = Make();
        EXPECT_TRUE(lines.Contains(c.says));
        EXPECT_TRUE(lines.Contains("preference 'RemoteConfigCache'") || lines.Contains("cached values"));
        EXPECT_FALSE(config->IsInit());
        EXPECT_EQ(config->GetIntValue("show_video", 9), c.showVideo);
    }
}

// Every value of a set is its number, so a reader can tell two sets mixed.
std::shared_ptr<const slowshot::RemoteValues> SetOf(int64_t n) {
    auto values = std::make_shared<slowshot::RemoteValues>(slowshot::RemoteDefaults());
    for (const char* key : {"show_video", "android_version", "type_update", "button_x2", "api_rate"})
        values->Set(key, n);
    return values;
}

TEST_F(RemoteConfigTest, AReaderSeesOneWholeSetWhileAnotherThreadActivates) {
    store.SetString(
        RemoteConfig::kCacheKey,
        R"({"show_video": -1, "android_version": -1, "type_update": -1, "button_x2": -1, "api_rate": -1})");
    auto config = Make();
    const char* keys[] = {"show_video", "android_version", "type_update", "button_x2", "api_rate"};
    std::atomic<bool> readerDone = false;
    std::atomic<bool> readerStarted = false;
    int mixes = 0, readyWithCached = 0, backwards = 0;
    std::set<int> seen;
    std::thread reader([&] {
        readerStarted = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int last = -1;
        while (seen.size() < 200 && std::chrono::steady_clock::now() < until) {
            const bool ready = config->IsInit();
            const auto set = config->Snapshot();
            const int first = slowshot::ReadInt(*set->Find(keys[0])).value_or(-2);
            for (const char* key : keys) mixes += slowshot::ReadInt(*set->Find(key)).value_or(-2) != first;
            readyWithCached += ready && first == -1;
            // Reads one at a time through the role never go back to an older set.
            for (const char* key : keys) {
                const int v = config->GetIntValue(key, -3);
                backwards += v < last;
                last = v;
            }
            seen.insert(first);
        }
        readerDone = true;
    });
    while (!readerStarted) std::this_thread::yield();
    std::thread activator([&] {
        for (int64_t n = 1; !readerDone; ++n) config->Activate(SetOf(n));
    });
    reader.join();
    activator.join();
    EXPECT_EQ(mixes, 0);
    EXPECT_EQ(readyWithCached, 0) << "the flag went up before the values";
    EXPECT_EQ(backwards, 0);
    EXPECT_GE(seen.size(), 2u) << "the reader should have seen the sets change";
}

TEST_F(RemoteConfigTest, WhoeverSeesTheReadyFlagReadsTheActivatedValues) {
    // Only the first activation raises the flag: many fresh starts give the race many chances.
    int readyWithCached = 0;
    for (int round = 0; round < 200; ++round) {
        store.SetString(RemoteConfig::kCacheKey, R"({"show_video": -1})");
        auto config = Make();
        std::atomic<bool> started = false;
        std::thread reader([&] {
            started = true;
            bool ready = false;
            while (!ready) {
                ready = config->IsInit();
                readyWithCached += ready && config->GetIntValue("show_video", -2) == -1;
            }
        });
        while (!started) std::this_thread::yield();
        config->Activate(SetOf(round));
        reader.join();
    }
    EXPECT_EQ(readyWithCached, 0) << "the flag went up before the values";
}

// --- Against a real server on the loopback address, through the real HTTP client.

class RemoteConfigServerTest : public testing_support::EngineTest {
protected:
    slowshot::RemoteConfigSettings Settings(double timeout = 5.0) {
        return {.timeoutSeconds = timeout, .store = &store, .clock = FixedNow};
    }
    bool PumpFrames(const std::function<bool()>& done) {
        return PumpUntil(done, [this] { Step(); });
    }
    engine::MemoryPreferenceStore store;
    engine::ScopedLogCapture log;
    testing_support::LoopbackHttpServer server;
    std::unique_ptr<engine::IHttpClient> http = engine::CreateHttpClient();
};

TEST_F(RemoteConfigServerTest, AServedDocumentIsActivatedInAFrame) {
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"show_video": 0, "button_x2": 3})", "application/json");
    });
    server.Start();
    RemoteConfig config(*http, server.Url("/config"), Settings());
    config.FetchDataAsync();
    ASSERT_TRUE(PumpFrames([&] { return config.IsInit(); }));
    EXPECT_FALSE(config.isShowVideoAds());
    EXPECT_TRUE(config.OffersDoubleCoins(6));
    EXPECT_FALSE(config.OffersDoubleCoins(7));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_F(RemoteConfigServerTest, AThrottledFetchLogsWhenItEndsAndKeepsTheFallbacks) {
    struct Case {
        const char* name;
        std::string retryAfter;
        bool throttled;
    };
    const Case cases[] = {
        {"seconds", "120", true},
        {"a date far ahead", "Fri, 31 Dec 2100 23:59:59 GMT", true},
        {"no time", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LoopbackHttpServer busy;
        busy.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            if (!c.retryAfter.empty()) res.set_header("Retry-After", c.retryAfter);
        });
        busy.Start();
        engine::ScopedLogCapture lines;
        RemoteConfig config(*http, busy.Url("/config"), Settings());
        config.FetchDataAsync();
        ASSERT_TRUE(
            PumpFrames([&] { return lines.Contains("Fetch failed") || lines.Contains("Fetch throttled"); }));
        EXPECT_EQ(lines.Contains(c.throttled ? "Fetch throttled until " : "Fetch failed for unknown reason"),
                  true);
        if (c.retryAfter == "120") {
            EXPECT_TRUE(lines.Contains("Fetch throttled until 2024-05-01 12:02:00 UTC"));
        }
        EXPECT_FALSE(config.IsInit());
        EXPECT_TRUE(config.isShowVideoAds());
        EXPECT_EQ(config.GetIntValue("android_version", 0), 0);
    }
}

TEST_F(RemoteConfigServerTest, ASlowServerRunsOutTheTimeout) {
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content(R"({"show_video": 0})", "application/json");
    });
    server.Start();
    RemoteConfig config(*http, server.Url("/config"), Settings(0.2));
    config.FetchDataAsync();
    ASSERT_TRUE(PumpFrames([&] { return log.Contains("Fetch failed for unknown reason"); }));
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("timed out"));
    EXPECT_FALSE(config.IsInit());
    EXPECT_TRUE(config.isShowVideoAds());
}

TEST_F(RemoteConfigServerTest, FramesRunWhileTheServerHoldsItsAnswer) {
    std::mutex mutex;
    std::condition_variable wake;
    bool open = false;
    std::atomic<bool> heldUntilOpened = false;
    server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // Bounded: a fetch that blocks the main thread fails the test instead of hanging it.
        heldUntilOpened = wake.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
        res.set_content(R"({"android_version": 3})", "application/json");
    });
    server.Start();
    RemoteConfig config(*http, server.Url("/config"), Settings());
    config.FetchDataAsync();
    const int64_t framesBefore = engine::Time::frameCount();
    Step(30);
    EXPECT_EQ(engine::Time::frameCount(), framesBefore + 30);
    EXPECT_FALSE(config.IsInit());
    {
        const std::lock_guard lock(mutex);
        open = true;
    }
    wake.notify_all();
    ASSERT_TRUE(PumpFrames([&] { return config.IsInit(); }));
    EXPECT_TRUE(heldUntilOpened) << "the answer came before the frames ran: the fetch blocked";
    EXPECT_EQ(config.GetIntValue("android_version", 0), 3);
}

TEST_F(RemoteConfigServerTest, AFileAddressWorksForHandTests) {
    const std::string path = testing::TempDir() + "remote_config_test.json";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(R"({"type_update": 1})", f);
        std::fclose(f);
    }
    RemoteConfig config(*http, "file://" + path, Settings());
    config.FetchDataAsync();
    ASSERT_TRUE(PumpFrames([&] { return config.IsInit(); }));
    EXPECT_EQ(config.GetIntValue("type_update", 0), 1);
    std::remove(path.c_str());
}

TEST(RemoteConfigSampleTest, TheShippedSampleIsAValidDocument) {
    std::FILE* f = std::fopen(SLOWSHOT_SOURCE_ASSETS "/ConfigData/RemoteConfig.sample.json", "r");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    std::fclose(f);
    const slowshot::RemoteDocument document = slowshot::ParseRemoteDocument(text, "sample");
    ASSERT_TRUE(document.values);
    EXPECT_TRUE(document.problems.empty()) << document.problems.front();
    for (const auto& [key, value] : slowshot::RemoteDefaults().entries) {
        SCOPED_TRACE(key);
        EXPECT_NE(document.values->Find(key), nullptr) << "the sample shows every key";
    }
}

}  // namespace
