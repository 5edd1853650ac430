#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/analytics_sink.h"

namespace engine {
class IHttpClient;
class PreferenceStore;
struct HttpResponse;
}  // namespace engine

namespace slowshot {

/// Sends records to a server in batches: a POST of {"events": [record, ...]} as JSON
/// (docs/analytics.md). A batch goes when `batchSize` records wait or the oldest has waited
/// `flushSeconds`. Network errors, 5xx and 429 are retried with a capped exponential backoff and
/// jitter; any other refusal drops the batch, since sending it again would never succeed. Records
/// not yet accepted are kept in the preference store under "analytics.unsent" (at most `maxStored`,
/// oldest dropped first) and sent after a restart. Its timers are routines of its own on the
/// engine's unscaled time: a frame in which nothing is due costs it nothing.
/// @warning Without a running engine nothing is ever due: records only wait in the preferences.
///
/// No log line carries a header value, the address's query or an answer's body.
class AnalyticsUploader final : public engine::Object, public IAnalyticsSink {
public:
    struct Settings {
        std::string url;  ///< http or https
        /// Sent with every batch (an authorisation token, say); never logged.
        std::vector<std::pair<std::string, std::string>> headers;
        size_t batchSize = 20;
        double flushSeconds = 30.0;
        double retryBaseSeconds = 2.0;  ///< the wait after the first failure; doubled after each
        double retryCapSeconds = 300.0;
        /// Each wait is shortened by up to this fraction, at random, so installs do not retry in step.
        double jitter = 0.5;
        size_t maxStored = 1000;
        double timeoutSeconds = 10.0;
    };
    /// Draws in [0, 1]; the jitter's source.
    using Random01 = std::function<float()>;

    AnalyticsUploader(Settings settings, engine::IHttpClient& http, engine::PreferenceStore& prefs,
                      Random01 random);
    /// The same, keeping `http` alive as long as the uploader.
    AnalyticsUploader(Settings settings, std::shared_ptr<engine::IHttpClient> http,
                      engine::PreferenceStore& prefs, Random01 random);
    ~AnalyticsUploader() override;
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// UnavailableInvalid unless the address is http or https.
    DependencyStatus Open() override;
    void Write(const AnalyticsRecord& record) override;

    /// Records waiting for the server's yes (a batch in flight included).
    size_t unsent() const { return queue_.size(); }
    bool inFlight() const { return inFlight_; }
    /// Failed attempts in a row of the current batch.
    int failedAttempts() const { return failedAttempts_; }
    /// The wait chosen after the last failure, in seconds (0 before any).
    double lastRetryDelay() const { return lastRetryDelay_; }

    /// The wait after `failures` failed attempts in a row (1 or more) for a draw `random01`.
    static double RetryDelay(const Settings& settings, int failures, float random01);

    /// The preference key of the records not yet sent.
    static constexpr const char* kUnsentKey = "analytics.unsent";

private:
    struct Entry {
        uint64_t id;
        double queuedAt;  ///< unscaled seconds; restored records count as long overdue
        engine::JsonValue record;
    };

    void Restore();
    void Persist();
    void Push(engine::JsonValue record, double queuedAt);
    /// Persists, sends what is due, then sets the wake-up for what waits.
    void Pump();
    void TrySend();
    /// Pumps again at unscaled time `at` (at the next frame when it has passed).
    void WakeAt(double at);
    engine::Routine IEWake(double at);
    void OnAnswer(const engine::HttpResponse& response, size_t count, uint64_t lastId);
    void EraseUpTo(uint64_t lastId);
    std::string Redacted(std::string text) const;

    Settings settings_;
    engine::IHttpClient& http_;
    std::shared_ptr<engine::IHttpClient> ownedHttp_;
    engine::PreferenceStore& prefs_;
    Random01 random_;

    std::deque<Entry> queue_;
    uint64_t nextId_ = 1;
    bool inFlight_ = false;
    engine::RoutineId wake_ = 0;
    double wakeAt_ = 0.0;
    bool dirty_ = false;
    size_t droppedOverCap_ = 0;
    int failedAttempts_ = 0;
    double retryAt_ = 0.0;
    double lastRetryDelay_ = 0.0;
};

}  // namespace slowshot
