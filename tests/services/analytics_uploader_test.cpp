#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics_fixtures.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/memory_preference_store.h"
#include "services/analytics_uploader.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace {

using slowshot::AnalyticsRecord;
using slowshot::AnalyticsUploader;
using Settings = AnalyticsUploader::Settings;

// The tests count on nothing accepting connections at this loopback port, so a post fails without
// leaving the machine. If something did listen there, the offline tests would see answers instead
// of failed attempts.
constexpr const char* kNobodyListens = "http://127.0.0.1:1/collect";

// Everything except seq and the level made from it is constant, so a test can build the same
// record again later and compare its JSON with what was posted or stored.
AnalyticsRecord Numbered(int64_t seq) {
    return {"level_up", {{"level", std::to_string(seq)}}, "2024-01-01T00:00:00.000Z", "abc", 1, seq};
}

/// The seqs of the records in a posted body, in order; empty when it is not {"events": [...]}.
std::vector<int64_t> SeqsOf(const std::string& body) {
    // A body that does not parse, is no object or has no events array gives an empty list, with
    // the object check made before the key is looked up. An entry without an integer seq becomes
    // -1 instead of being skipped, so a bad entry still shows up when the lists are compared.
    std::vector<int64_t> seqs;
    const auto json = engine::JsonValue::Parse(body);
    if (!json || !json->IsObject() || !(*json)["events"].IsArray()) return seqs;
    for (const auto& e : (*json)["events"].Elements()) seqs.push_back(e["seq"].ToInt64().value_or(-1));
    return seqs;
}

// The store holds a bare array, so it is wrapped in the shape of a posted body to let SeqsOf read
// it. A missing key reads as an empty list here; tests that need the key itself to be gone ask
// HasKey.
std::vector<int64_t> StoredSeqs(const engine::PreferenceStore& prefs) {
    return SeqsOf("{\"events\":" + prefs.GetString(AnalyticsUploader::kUnsentKey, "[]") + "}");
}

// The size check comes first because the loop indexes both lists by the same i. ASSERT_EQ returns
// from this helper alone, so the calling test carries on after a mismatch. The small tolerance
// allows for rounding in the doubled and jittered values.
void ExpectWaits(const std::vector<double>& waits, const std::vector<double>& expected) {
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 1e-9) << "wait " << i;
}

// Three records fill a batch, and the waits are fractions of a second so that retries come within
// a few frames. With no jitter they run 0.1, 0.2, 0.4 and then stay at 0.4.
Settings Quick(std::string url) {
    Settings s;
    s.url = std::move(url);
    s.batchSize = 3;
    s.flushSeconds = 0.25;
    s.retryBaseSeconds = 0.1;
    s.retryCapSeconds = 0.4;
    s.jitter = 0.5;
    s.timeoutSeconds = 5.0;
    return s;
}

class AnalyticsUploaderTest : public testing_support::EngineTest {
protected:
    // Open is not called here; a test that needs its result calls it itself. The jitter callback
    // captures the fixture and reads draw each time it is called, so draw can be changed after the
    // uploader is made, and the uploader must not outlive the fixture.
    std::unique_ptr<AnalyticsUploader> MakeUploader(Settings settings) {
        return std::make_unique<AnalyticsUploader>(std::move(settings), *http, prefs,
                                                   [this] { return draw; });
    }

    std::unique_ptr<engine::IHttpClient> http = engine::CreateHttpClient();
    engine::MemoryPreferenceStore prefs;
    // Zero leaves each retry wait at its full length; larger draws shorten it.
    float draw = 0.0f;
};

TEST(AnalyticsUploaderDelayTest, WaitsDoubleUpToTheCapAndJitterOnlyShortensThem) {
    Settings s;
    s.retryBaseSeconds = 2.0;
    s.retryCapSeconds = 30.0;
    s.jitter = 0.5;
    struct Case {
        const char* name;
        int failures;
        float draw;
        double seconds;
    };
    // The third failure has a plain wait of 2 * 2 * 2 = 8 s. With jitter 0.5, a draw of 1 takes
    // off half and gives 4 s, a draw of 0.5 takes off a quarter and gives 6 s, and a draw of 7
    // counts as 1. The fifth failure would wait 32 s and is held to 30. The 500 case makes sure
    // that the doubling does not overflow on a long outage.
    const Case cases[] = {
        {"first failure", 1, 0.0f, 2.0},
        {"second", 2, 0.0f, 4.0},
        {"fourth", 4, 0.0f, 16.0},
        {"capped", 5, 0.0f, 30.0},
        {"far past the cap", 500, 0.0f, 30.0},
        {"full jitter halves", 3, 1.0f, 4.0},
        {"half jitter", 3, 0.5f, 6.0},
        {"a draw out of range is clamped", 3, 7.0f, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(AnalyticsUploader::RetryDelay(s, c.failures, c.draw), c.seconds);
    }
}

// A batch goes as soon as batchSize records wait, or once a smaller number has waited for
// flushSeconds. The server answers 204 here and 200 in other tests, so acceptance must not hang on
// one exact status.
TEST_F(AnalyticsUploaderTest, BatchesGoByCountAndByTime) {
    testing_support::LoopbackHttpServer server;
    server.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Start();
    Settings settings = Quick(server.Url("/collect"));
    settings.headers = {{"X-Install", "abc"}};
    auto uploader = MakeUploader(settings);
    ASSERT_EQ(uploader->Open(), slowshot::DependencyStatus::Available);

    uploader->Write(Numbered(1));
    uploader->Write(Numbered(2));
    Step(8);  // an eighth of a second: under the flush time, under the count
    EXPECT_FALSE(uploader->inFlight());
    uploader->Write(Numbered(3));
    Step();
    EXPECT_TRUE(uploader->inFlight()) << "three make a batch";
    ASSERT_TRUE(StepUntil([&] { return uploader->unsent() == 0; }));
    ASSERT_EQ(server.requests().size(), 1u);
    // The request is copied out, so the checks below do not depend on the server's own list
    // staying unchanged.
    const auto request = server.requests()[0];
    EXPECT_EQ(SeqsOf(request.body), (std::vector<int64_t>{1, 2, 3}));
    // The HTTP client may add headers of its own and their order is not fixed, so the loop looks
    // through all of them and notes the two that matter.
    bool json = false, header = false;
    for (const auto& [k, v] : request.headers) {
        json |= k == "Content-Type" && v == "application/json";
        header |= k == "X-Install" && v == "abc";
    }
    EXPECT_TRUE(json);
    EXPECT_TRUE(header);

    uploader->Write(Numbered(4));
    // Eight frames are 0.125 s, still under the flush time of 0.25 s. At least 8 + 1 + 8 frames,
    // about 0.27 s, have passed since record 1 was written, so this also shows that the wait is
    // not counted from records that have already gone.
    Step(8);
    EXPECT_FALSE(uploader->inFlight());
    ASSERT_TRUE(StepUntil([&] { return uploader->unsent() == 0; })) << "one alone goes once it has waited";
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(SeqsOf(server.requests()[1].body), (std::vector<int64_t>{4}));
    EXPECT_FALSE(prefs.HasKey(AnalyticsUploader::kUnsentKey)) << "nothing left to keep";
}

TEST_F(AnalyticsUploaderTest, OfflineTheEventsWaitInThePreferencesAndTheWaitsGrow) {
    auto uploader = MakeUploader(Quick(kNobodyListens));
    for (int i = 1; i <= 3; ++i) uploader->Write(Numbered(i));
    std::vector<double> waits;
    // The condition doubles as a recorder. A failure count above the number of waits noted so far
    // means a new failure, so each wait is taken once even though the condition is checked many
    // times between two attempts.
    ASSERT_TRUE(StepUntil([&] {
        if (!uploader->inFlight() && uploader->failedAttempts() > static_cast<int>(waits.size()))
            waits.push_back(uploader->lastRetryDelay());
        return waits.size() >= 4;
    }));
    ExpectWaits(waits, {0.1, 0.2, 0.4, 0.4});  // doubling, then capped
    // Failed attempts must not use up records: all three are still queued, and the preferences
    // hold the same three in order.
    EXPECT_EQ(uploader->unsent(), 3u);
    EXPECT_EQ(StoredSeqs(prefs), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(AnalyticsUploaderTest, ServerErrorsAreRetriedUntilTheServerTakesTheBatch) {
    testing_support::LoopbackHttpServer server;
    // The handler runs on the server's thread, hence the atomic counter.
    std::atomic<int> calls = 0;
    server.Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        const int statuses[] = {500, 503, 429, 200};
        // The first three calls get 500, 503 and 429, and later ones get 200. Holding the index at
        // 3 keeps an unexpected fifth request inside the array, and the count of requests below
        // then reports it.
        res.status = statuses[std::min(calls++, 3)];
    });
    server.Start();
    draw = 0.5f;
    auto uploader = MakeUploader(Quick(server.Url("/collect")));
    for (int i = 1; i <= 3; ++i) uploader->Write(Numbered(i));
    std::vector<double> waits;
    ASSERT_TRUE(StepUntil([&] {
        if (!uploader->inFlight() && uploader->failedAttempts() > static_cast<int>(waits.size()))
            waits.push_back(uploader->lastRetryDelay());
        return uploader->unsent() == 0;
    }));
    // With draw 0.5 and jitter 0.5 each wait is cut to three quarters: 0.1 becomes 0.075, 0.2
    // becomes 0.15 and 0.4 becomes 0.3. There is no fourth wait because the fourth attempt
    // succeeds.
    ExpectWaits(waits, {0.075, 0.15, 0.3});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // A retry posts the same records in the same order, and success then sets the failure count
    // back to 0 and removes the stored copy.
    for (const auto& r : requests) EXPECT_EQ(SeqsOf(r.body), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(uploader->failedAttempts(), 0);
    EXPECT_FALSE(prefs.HasKey(AnalyticsUploader::kUnsentKey));
}

// A 400 is final, unlike the 429 and the 5xx answers in the test above, which are tried again. The
// batch has to leave both the queue and the preferences, or the next run would post it once more.
TEST_F(AnalyticsUploaderTest, ARefusalDropsTheBatchWithALineAndNoRetry) {
    testing_support::LoopbackHttpServer server;
    server.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.status = 400; });
    server.Start();
    engine::ScopedLogCapture log;
    auto uploader = MakeUploader(Quick(server.Url("/collect")));
    for (int i = 1; i <= 3; ++i) uploader->Write(Numbered(i));
    ASSERT_TRUE(StepUntil([&] { return uploader->unsent() == 0; }));
    Step(60);  // longer than any wait
    EXPECT_EQ(server.hits(), 1);
    EXPECT_TRUE(log.Contains("the server refused 3 events (status 400); they are dropped"));
    EXPECT_FALSE(prefs.HasKey(AnalyticsUploader::kUnsentKey));
}

TEST_F(AnalyticsUploaderTest, PastTheCapTheOldestGoWithALine) {
    Settings settings = Quick(kNobodyListens);
    settings.maxStored = 5;
    engine::ScopedLogCapture log;
    auto uploader = MakeUploader(settings);
    // All eight are written before a frame runs, so the cap of 5 pushes out 1, 2 and 3. The log is
    // expected to give the loss as one total of 3.
    for (int i = 1; i <= 8; ++i) uploader->Write(Numbered(i));
    Step();
    EXPECT_EQ(uploader->unsent(), 5u);
    EXPECT_EQ(StoredSeqs(prefs), (std::vector<int64_t>{4, 5, 6, 7, 8}));
    EXPECT_TRUE(log.Contains("3 unsent events dropped, the oldest first, to keep at most 5"));
}

TEST_F(AnalyticsUploaderTest, EventsLeftUnsentAreSentByTheNextRun) {
    // The same install id as in Numbered, so records from this run and the kept ones belong to one
    // install.
    testing_support::ScopedInstallId id("abc");
    {
        auto offline = MakeUploader(Quick(kNobodyListens));
        // Two records are under the batch size of 3 and no frame is run, so nothing is posted.
        // They have to be in the preferences by the time the uploader is destroyed.
        for (int i = 1; i <= 2; ++i) offline->Write(Numbered(i));
    }  // the game quits before anything could go
    ASSERT_EQ(StoredSeqs(prefs), (std::vector<int64_t>{1, 2}));

    testing_support::LoopbackHttpServer server;
    server.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Start();
    Settings settings = Quick(server.Url("/collect"));
    settings.flushSeconds = 1000.0;  // only the old ones are due at once
    std::vector<std::unique_ptr<slowshot::IAnalyticsSink>> sinks;
    auto uploader = MakeUploader(settings);
    // Taken before ownership moves to the sinks, because the test still has to ask inFlight. It
    // may be used only while the rig is alive.
    AnalyticsUploader* watch = uploader.get();
    sinks.push_back(std::move(uploader));
    testing_support::AnalyticsRig rig(slowshot::DependencyStatus::Available, std::move(sinks));
    rig.manager->Start(slowshot::AnalyticsManager::CheckOn::Now);
    // A hit alone means that the request arrived. Waiting for inFlight to clear as well makes sure
    // that the uploader has dealt with the answer.
    ASSERT_TRUE(StepUntil([&] { return server.hits() >= 1 && !watch->inFlight(); }));
    const auto requests = server.requests();
    // The two kept records and the first new one fill the batch of 3. A record written after them
    // would wait for the long flush time, so one request is expected.
    ASSERT_EQ(requests.size(), 1u);
    const auto json = engine::JsonValue::Parse(requests[0].body);
    ASSERT_TRUE(json);
    const auto& events = (*json)["events"];
    ASSERT_EQ(events.size(), 3u) << "the two kept ones, then this run's first";
    EXPECT_EQ(events[0], slowshot::ToJson(Numbered(1)));
    EXPECT_EQ(events[1], slowshot::ToJson(Numbered(2)));
    EXPECT_EQ(events[2]["name"].AsString(), "user_property");
}

TEST_F(AnalyticsUploaderTest, KeptTextThatIsNotRecordsIsDroppedWithALine) {
    struct Case {
        const char* name;
        std::string stored;
        size_t kept;
    };
    const std::string good = slowshot::ToJson(Numbered(1)).Dump();
    const Case cases[] = {
        {"not JSON", "[{\"name\":", 0},
        {"not an array", "{\"events\":[]}", 0},
        {"one entry of two is no record", "[" + good + ", {\"name\": 3}]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetString(AnalyticsUploader::kUnsentKey, c.stored);
        // The capture starts before the uploader is made because the stored text is read during
        // construction: unsent is checked below without Open or a frame in between. Each case
        // expects exactly one line, even when a good record is kept beside a bad one.
        engine::ScopedLogCapture log;
        auto uploader = MakeUploader(Quick(kNobodyListens));
        EXPECT_EQ(uploader->unsent(), c.kept);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("analytics.unsent"), std::string::npos);
    }
}

TEST_F(AnalyticsUploaderTest, ASlowServerDoesNotHoldTheFrame) {
    // The mutex, the condition and the flag are declared before the server so that they are
    // destroyed after it; its handler uses them by reference.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    testing_support::LoopbackHttpServer server;
    server.Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // The wait is bounded so that a test which stops early, without setting open, does not
        // leave the server's thread blocked for good.
        opened.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
        res.status = 200;
    });
    server.Start();
    auto uploader = MakeUploader(Quick(server.Url("/collect")));
    for (int i = 1; i <= 3; ++i) uploader->Write(Numbered(i));
    ASSERT_TRUE(StepUntil([&] { return server.hits() == 1; })) << "the batch reached the server";
    const int64_t before = engine::Time::frameCount();
    Step(30);  // each returns while the server sits on the answer
    EXPECT_EQ(engine::Time::frameCount(), before + 30);
    EXPECT_TRUE(uploader->inFlight());
    EXPECT_EQ(uploader->unsent(), 3u);
    {
        // The flag changes under the mutex the handler waits with, so the handler cannot check it,
        // miss the change and then sleep through the notification.
        const std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    ASSERT_TRUE(StepUntil([&] { return uploader->unsent() == 0; }));
    // A slow answer must not cause a second post of the same batch.
    EXPECT_EQ(server.hits(), 1);
}

TEST_F(AnalyticsUploaderTest, NoLineCarriesATokenOrAHeaderValue) {
    testing_support::LoopbackHttpServer server;
    std::atomic<int> calls = 0;
    server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        // A server that echoes what it got, in its body and its status line.
        res.status = calls++ == 0 ? 500 : 401;
        res.set_content("bad token " + req.get_header_value("Authorization") + " " + req.body, "text/plain");
    });
    server.Start();
    engine::ScopedLogCapture log;
    struct Case {
        const char* name;
        std::string url;
    };
    // The first case meets a 500 and then a 401, so both the retry line and the refusal line are
    // produced. The second fails without any answer. Together they cover the failure paths on
    // which the address, the headers or the reply could end up in a line.
    const Case cases[] = {
        {"a server that errs then refuses", server.Url("/collect?key=SECRET-QUERY")},
        {"nobody listening", std::string(kNobodyListens) + "?key=SECRET-QUERY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings = Quick(c.url);
        settings.headers = {{"Authorization", "Bearer SECRET-TOKEN"}, {"X-Api-Key", "SECRET-KEY"}};
        auto uploader = MakeUploader(settings);
        for (int i = 1; i <= 3; ++i) uploader->Write(Numbered(i));
        // The first case ends when the 401 drops the batch, the second after two failed attempts,
        // since its records are never accepted.
        ASSERT_TRUE(StepUntil([&] { return uploader->unsent() == 0 || uploader->failedAttempts() >= 2; }));
    }
    EXPECT_EQ(server.hits(), 2);
    // Without this check an empty log would pass the loop below and prove nothing. Every planted
    // value contains the same marker word, so one search covers the query, the token and the key.
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// A network layer whose error text repeats what it was sent, as a proxy's error page may.
class EchoingFailureClient final : public engine::IHttpClient {
public:
    void Send(engine::HttpRequest request, std::function<void(engine::HttpResponse)> done) override {
        std::string echoed = "proxy refused " + request.url;
        for (const auto& [k, v] : request.headers) echoed += " " + k + ": " + v;
        engine::HttpResponse response;
        response.error = echoed;
        // The answer is posted to the main thread instead of being given inside Send, so the
        // uploader is not called back while it is still starting the request. The lambda owns its
        // copies, because Send has returned by the time it runs.
        engine::MainThread()->Post([done = std::move(done), response] { done(response); });
    }
};

TEST_F(AnalyticsUploaderTest, AnErrorTextThatEchoesTheRequestIsLoggedWithoutItsSecrets) {
    EchoingFailureClient echoing;
    Settings settings = Quick("http://collector.example/collect?key=SECRET-QUERY");
    settings.headers = {{"Authorization", "Bearer SECRET-TOKEN"}};
    engine::ScopedLogCapture log;
    AnalyticsUploader uploader(settings, echoing, prefs, [] { return 0.0f; });
    for (int i = 1; i <= 3; ++i) uploader.Write(Numbered(i));
    ASSERT_TRUE(StepUntil([&] { return uploader.failedAttempts() >= 1; }));
    // The error text must still be logged, with its start readable and the part from the query
    // onwards hidden. Checking for the absence of the marker alone would also pass if the whole
    // text were thrown away.
    ASSERT_TRUE(log.Contains("proxy refused http://collector.example/collect<hidden>"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
