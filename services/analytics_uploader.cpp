/*
 * Queues records as JSON and posts them in batches, with at most one batch in flight. Write queues
 * a record and asks for a wake-up; the wake-up runs Pump, which saves the queue, sends what is due
 * and sets the next wake-up. OnAnswer removes or keeps the batch and pumps again. Entry ids rise
 * along the queue, so an answer is matched to its records by id and not by position.
 */
#include "services/analytics_uploader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/platform/preference_store.h"

namespace slowshot {
namespace {

// Records restored from an earlier run are long overdue: they go with the first batch.
constexpr double kRestoredAt = std::numeric_limits<double>::lowest();

// Three significant digits, not three decimals: 1.2345 becomes "1.23".
std::string Seconds(double seconds) {
    std::ostringstream out;
    out.precision(3);
    out << seconds;
    return out.str();
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(Settings settings, engine::IHttpClient& http,
                                     engine::PreferenceStore& prefs, Random01 random)
    : settings_(std::move(settings)), http_(http), prefs_(prefs), random_(std::move(random)) {
    // The order matters: a batch size of 0 becomes 1 first, then the store limit is raised to at
    // least one batch, so a full batch can always gather. Restore comes last because Push relies
    // on these corrected limits.
    settings_.batchSize = std::max<size_t>(settings_.batchSize, 1);
    settings_.maxStored = std::max(settings_.maxStored, settings_.batchSize);
    settings_.jitter = std::clamp(settings_.jitter, 0.0, 1.0);
    settings_.retryBaseSeconds = std::max(settings_.retryBaseSeconds, 0.0);
    settings_.retryCapSeconds = std::max(settings_.retryCapSeconds, settings_.retryBaseSeconds);
    // Without a source the draw is 1, which gives the shortest wait the jitter allows.
    if (!random_) random_ = [] { return 1.0f; };
    Restore();
}

AnalyticsUploader::AnalyticsUploader(Settings settings, std::shared_ptr<engine::IHttpClient> http,
                                     engine::PreferenceStore& prefs, Random01 random)
    : AnalyticsUploader(std::move(settings), *http, prefs, std::move(random)) {
    ownedHttp_ = std::move(http);
}

AnalyticsUploader::~AnalyticsUploader() {
    // Catches records whose wake-up has not run yet and which so far exist only in memory.
    if (dirty_) Persist();
}

DependencyStatus AnalyticsUploader::Open() {
    return engine::HasScheme(settings_.url, {"http://", "https://"}) ? DependencyStatus::Available
                                                                     : DependencyStatus::UnavailableInvalid;
}

void AnalyticsUploader::Write(const AnalyticsRecord& record) {
    const double now = engine::Time::realtimeSinceStartup();
    Push(ToJson(record), now);
    // The next frame: a burst of events is kept in one write.
    WakeAt(now);
}

double AnalyticsUploader::RetryDelay(const Settings& settings, int failures, float random01) {
    // With base 2, cap 300 and jitter 0.5, the third failure grows to 2 * 4 = 8 s and waits 4 to 8
    // s depending on the draw. The ninth would be 512 s, is capped at 300 and waits 150 to 300 s.
    const int doublings = std::clamp(failures - 1, 0, 62);
    const double grown = std::min(settings.retryCapSeconds, std::ldexp(settings.retryBaseSeconds, doublings));
    const double draw = std::clamp(static_cast<double>(random01), 0.0, 1.0);
    return grown * (1.0 - std::clamp(settings.jitter, 0.0, 1.0) * draw);
}

void AnalyticsUploader::Restore() {
    const auto text = prefs_.GetString(kUnsentKey);
    if (!text) return;
    const auto parsed = engine::JsonValue::Parse(*text);
    size_t bad = 0;
    if (!parsed || !parsed->IsArray()) {
        engine::Log::Warning(std::string("analytics upload: preference \"") + kUnsentKey +
                             "\" is not a JSON array; its events are dropped");
        prefs_.DeleteKey(kUnsentKey);
        return;
    }
    // No wake-up is set here: restored records go out with the Pump that follows the first Write,
    // even when they do not fill a batch.
    for (const engine::JsonValue& element : parsed->Elements()) {
        if (RecordFromJson(element))
            Push(element, kRestoredAt);
        else
            ++bad;
    }
    if (bad > 0) {
        engine::Log::Warning(std::string("analytics upload: preference \"") + kUnsentKey + "\" held " +
                             std::to_string(bad) + " entries that are not records; they are dropped");
        // If every entry was bad, no Push has marked the queue as changed, and the stored text
        // would stay as it is.
        dirty_ = true;
    }
}

void AnalyticsUploader::Persist() {
    dirty_ = false;
    if (queue_.empty()) {
        prefs_.DeleteKey(kUnsentKey);
        return;
    }
    engine::JsonValue all = engine::JsonValue::MakeArray();
    // A batch in flight is saved as well, so if the run ends before its answer, the next run sends
    // it again.
    for (const Entry& e : queue_) all.PushBack(e.record);
    if (!prefs_.SetString(kUnsentKey, all.Dump()))
        engine::Log::Warning("analytics upload: could not keep " + std::to_string(queue_.size()) +
                             " unsent events in the preferences");
}

void AnalyticsUploader::Push(engine::JsonValue record, double queuedAt) {
    queue_.push_back({nextId_++, queuedAt, std::move(record)});
    // This may drop records of a batch in flight. With 1 to 3 in flight and 1 dropped, the answer
    // still erases just 2 and 3. Drops are only counted here, so a burst gives one warning in
    // Pump.
    while (queue_.size() > settings_.maxStored) {
        queue_.pop_front();
        ++droppedOverCap_;
    }
    dirty_ = true;
}

void AnalyticsUploader::Pump() {
    if (droppedOverCap_ > 0) {
        engine::Log::Warning("analytics upload: " + std::to_string(droppedOverCap_) +
                             " unsent events dropped, the oldest first, to keep at most " +
                             std::to_string(settings_.maxStored));
        droppedOverCap_ = 0;
    }
    // Saved before sending, so a record is in the preferences before it leaves.
    if (dirty_) Persist();
    TrySend();
    // With a batch in flight no timer is needed, since OnAnswer pumps again. Otherwise a pending
    // retry sets the time; without one, a record queued at 100 s with a 30 s flush wakes at 130 s.
    if (inFlight_ || queue_.empty()) return;
    if (failedAttempts_ > 0)
        WakeAt(retryAt_);
    else if (queue_.size() >= settings_.batchSize)
        WakeAt(engine::Time::realtimeSinceStartup());
    else
        WakeAt(queue_.front().queuedAt + settings_.flushSeconds);
}

void AnalyticsUploader::WakeAt(double at) {
    if (!engine::Engine::Exists()) return;
    engine::RoutineScheduler& routines = engine::Engine::Get().routines();
    if (wake_ != 0 && routines.IsRunning(wake_)) {
        // Only the earliest wake-up is kept. Dropping a later request loses nothing, because the
        // earlier Pump works out the next time afresh.
        if (wakeAt_ <= at) return;
        routines.Stop(wake_);
    }
    wakeAt_ = at;
    wake_ = routines.Start(IEWake(at), this);
}

engine::Routine AnalyticsUploader::IEWake(double at) {
    const double wait = std::max(0.0, at - engine::Time::realtimeSinceStartup());
    // Waking early because of the upper limit is harmless: Pump finds nothing due and sets a new
    // wake-up.
    co_await engine::RealSeconds{static_cast<float>(std::min(wait, 1e6))};
    // Cleared before Pump, which may call WakeAt: this routine is still running and would
    // otherwise pass for a pending wake-up, so no new one would start.
    wake_ = 0;
    Pump();
}

void AnalyticsUploader::TrySend() {
    if (inFlight_ || queue_.empty()) return;
    const double now = engine::Time::realtimeSinceStartup();
    // After a failure only the retry time counts; neither a full batch nor an old record sends
    // sooner.
    if (failedAttempts_ > 0) {
        if (now < retryAt_) return;
    } else if (queue_.size() < settings_.batchSize &&
               now - queue_.front().queuedAt < settings_.flushSeconds) {
        return;
    }
    // With 45 waiting and a batch size of 20, 20 go now and the rest wait for the Pump after the
    // answer.
    const size_t count = std::min(settings_.batchSize, queue_.size());
    engine::JsonValue events = engine::JsonValue::MakeArray();
    for (size_t i = 0; i < count; ++i) events.PushBack(queue_[i].record);
    const uint64_t lastId = queue_[count - 1].id;

    engine::HttpRequest request;
    request.method = "POST";
    request.url = settings_.url;
    request.headers.emplace_back("Content-Type", "application/json");
    for (const auto& header : settings_.headers) request.headers.push_back(header);
    request.body = engine::JsonValue::MakeObject({{"events", std::move(events)}}).Dump();
    request.timeoutSeconds = settings_.timeoutSeconds;
    // Set before Send, so that an answer arriving inside the call would not have its reset
    // overwritten.
    inFlight_ = true;
    http_.Send(std::move(request), [self = engine::Handle<AnalyticsUploader>(this), count,
                                    lastId](engine::HttpResponse response) {
        if (AnalyticsUploader* uploader = self.Get()) uploader->OnAnswer(response, count, lastId);
    });
}

void AnalyticsUploader::OnAnswer(const engine::HttpResponse& response, size_t count, uint64_t lastId) {
    inFlight_ = false;
    const int status = response.status;
    if (response.ok()) {
        EraseUpTo(lastId);
        failedAttempts_ = 0;
        engine::Log::Info("analytics upload: sent " + std::to_string(count) + " events");
    } else if (status == 0 || status == 429 || status >= 500) {
        // The records stay at the front of the queue and the next attempt builds its batch anew.
        // If 5 failed and 3 arrived meanwhile, it can carry all 8.
        ++failedAttempts_;
        lastRetryDelay_ = RetryDelay(settings_, failedAttempts_, random_());
        retryAt_ = engine::Time::realtimeSinceStartup() + lastRetryDelay_;
        const std::string why =
            status != 0 ? "status " + std::to_string(status) : "no answer (" + Redacted(response.error) + ")";
        engine::Log::Info("analytics upload: " + why + "; attempt " + std::to_string(failedAttempts_) +
                          " failed, next in " + Seconds(lastRetryDelay_) + " s");
    } else {
        // Any other refusal would meet the same answer every time.
        EraseUpTo(lastId);
        // Reset so that the next batch does not inherit this one's retry wait.
        failedAttempts_ = 0;
        engine::Log::Warning("analytics upload: the server refused " + std::to_string(count) +
                             " events (status " + std::to_string(status) + "); they are dropped");
    }
    Pump();
}

void AnalyticsUploader::EraseUpTo(uint64_t lastId) {
    while (!queue_.empty() && queue_.front().id <= lastId) queue_.pop_front();
    // At once: a run that ends now must not send these again.
    Persist();
}

std::string AnalyticsUploader::Redacted(std::string text) const {
    auto hide = [&text](const std::string& secret) {
        // An empty value would match at every position and the loop would keep inserting the
        // marker.
        if (secret.empty()) return;
        static constexpr std::string_view kHidden = "<hidden>";
        // The search resumes after the inserted marker, so a value that is itself part of the
        // marker text is not replaced over and over.
        for (size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + kHidden.size()))
            text.replace(at, secret.size(), kHidden);
    };
    for (const auto& header : settings_.headers) hide(header.second);
    // Hides the query from its question mark to the end of the address, as one piece; it is found
    // only where the text repeats it exactly.
    if (const size_t query = settings_.url.find('?'); query != std::string::npos)
        hide(settings_.url.substr(query));
    return text;
}

}  // namespace slowshot
