/*
 * Fetches a JSON document on request, lays it over the built-in defaults and serves typed reads
 * from the result. The constructor puts the values cached by an earlier run into values_;
 * FetchDataAsync sends the request, and FetchComplete parses the answer, publishes it through
 * Activate and rewrites the cache. Readers take the values_ pointer atomically and need no lock,
 * while fetching_ is a plain flag, so fetches must be started on the thread that completes them. A
 * failed fetch changes neither values_ nor ready_.
 */
#include "services/remote_config.h"

#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/preferences.h"
#include "services/remote_document.h"

#ifndef SLOWSHOT_REMOTE_CONFIG_URL
#define SLOWSHOT_REMOTE_CONFIG_URL ""
#endif

namespace slowshot {
namespace {

// Each way to have no usable value ends in the fallback: no set yet, no such key, or a reader that
// gives nothing for the stored value. The caller's Snapshot() temporary keeps the set alive until
// the typed copy is made, even if another thread activates a new one meanwhile.
template <class T, class Read>
T ValueOr(const std::shared_ptr<const RemoteValues>& values, std::string_view key, T fallback, Read read) {
    if (!values) return fallback;
    const RemoteValue* value = values->Find(key);
    if (!value) return fallback;
    if (auto typed = read(*value)) return static_cast<T>(*typed);
    return fallback;
}

// Why a fetch that came back brought no values, for the developer log.
std::string FailureReason(const engine::HttpResponse& response) {
    if (response.timedOut) return "timed out";
    if (!response.error.empty()) return response.error;
    if (!response.ok()) return "HTTP status " + std::to_string(response.status);
    return "the document was refused";
}

}  // namespace

RemoteConfig::RemoteConfig(engine::IHttpClient& http, std::string url, RemoteConfigSettings settings)
    : http_(http), url_(std::move(url)), settings_(std::move(settings)) {
    // Needs settings_ in place, since store() picks the preference store from it.
    LoadCache();
}

engine::PreferenceStore& RemoteConfig::store() const {
    return settings_.store ? *settings_.store : engine::Preferences::Store();
}

std::chrono::system_clock::time_point RemoteConfig::Now() const {
    return settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
}

void RemoteConfig::LoadCache() {
    const std::optional<std::string> text = store().GetString(kCacheKey);
    if (!text) return;
    RemoteDocument cached = ParseRemoteDocument(*text, "preference '" + std::string(kCacheKey) + "'");
    for (const std::string& problem : cached.problems)
        engine::Log::Warning("Remote configuration: " + problem);
    if (!cached.values) {
        engine::Log::Warning("Remote configuration: the cached values are corrupt and ignored");
        return;
    }
    // ready_ stays false, as these are an earlier run's values. They hold only the keys the server
    // sent then, so a read of another key gives the caller's fallback, not the registered default.
    values_.store(std::make_shared<const RemoteValues>(std::move(*cached.values)), std::memory_order_release);
}

void RemoteConfig::FetchDataAsync() {
    if (url_.empty()) return;
    if (fetching_) {
        engine::Log::Info("Latest Fetch call still pending.");
        return;
    }
    fetching_ = true;
    engine::HttpRequest request;
    request.url = url_;
    // Always ask the server: the last good values already wait in the preference store.
    request.headers = {{"Accept", "application/json"}, {"Cache-Control", "no-cache"}};
    request.timeoutSeconds = settings_.timeoutSeconds;
    // The handle lets an answer that arrives after this object is destroyed be dropped.
    http_.Send(std::move(request),
               [self = engine::Handle<RemoteConfig>(this)](engine::HttpResponse response) {
                   if (RemoteConfig* config = self.Get()) config->FetchComplete(response);
               });
}

void RemoteConfig::FetchComplete(const engine::HttpResponse& response) {
    // Cleared ahead of the early returns, or one failed fetch would block all later ones.
    fetching_ = false;
    if (response.error == "cancelled") {
        engine::Log::Warning("Fetch canceled.");
        return;
    }
    const std::string where = LoggableAddress(url_);
    RemoteDocument document;
    if (response.ok()) {
        document = ParseRemoteDocument(response.body, where);
        for (const std::string& problem : document.problems)
            engine::Log::Warning("Remote configuration: " + problem);
    }
    // Empty both for a bad response, whose body is not parsed, and for a body that was refused.
    if (!document.values) {
        engine::Log::Warning("Fetch encountered an error.");
        // With 60 seconds to wait at 12:30:00 the log says 12:31:00. A 429 without a wait time
        // takes the other branch. Nothing here schedules another try.
        if (response.status == 429 && response.retryAfterSeconds > 0) {
            engine::Log::Warning("Fetch throttled until " +
                                 FormatUtc(Now() + std::chrono::seconds(response.retryAfterSeconds)));
        } else {
            engine::Log::Warning("Remote configuration: fetch from " + where +
                                 " failed: " + FailureReason(response));
            engine::Log::Warning("Fetch failed for unknown reason");
        }
        return;
    }
    engine::Log::Info("Fetch completed successfully!");
    // Keys the server leaves out keep their registered defaults.
    RemoteValues active = RemoteDefaults();
    for (const auto& [key, value] : document.values->entries) active.Set(key, value);
    Activate(std::make_shared<const RemoteValues>(std::move(active)));
    // Keeps the served keys, not the merged set. With defaults a=1, b=2 and b=5 served, `active`
    // is a=1, b=5 but the cache holds b=5 alone, so defaults changed in a later build are not
    // hidden by old ones.
    if (!store().SetString(kCacheKey, DumpRemoteValues(*document.values)))
        engine::Log::Warning("Remote configuration: the values could not be kept for the next start");
    engine::Log::Info("Remote data loaded and ready (last fetch time " + FormatUtc(Now()) + ").");
    engine::Log::Info("---------------- Remote Configuration Init success ---------------");
}

void RemoteConfig::Activate(std::shared_ptr<const RemoteValues> values) {
    // The values first: whoever sees the flag finds them.
    values_.store(std::move(values), std::memory_order_release);
    // Pairs with the acquire load in IsInit(), which makes the store above visible to a thread
    // that reads true.
    ready_.store(true, std::memory_order_release);
}

int RemoteConfig::GetIntValue(std::string_view key, int valueDefault) const {
    return ValueOr(Snapshot(), key, valueDefault, ReadInt);
}

float RemoteConfig::GetFloatValue(std::string_view key, double valueDefault) const {
    return ValueOr(Snapshot(), key, static_cast<float>(valueDefault), ReadFloat);
}

// Returns a copy, so the text stays valid after the set it came from is replaced.
std::string RemoteConfig::GetStringValue(std::string_view key, std::string_view valueDefault) const {
    return ValueOr(Snapshot(), key, std::string(valueDefault), ReadString);
}

bool RemoteConfig::GetBooleanValue(std::string_view key, bool valueDefault) const {
    return ValueOr(Snapshot(), key, valueDefault, ReadBool);
}

std::string BuiltInRemoteConfigUrl() { return SLOWSHOT_REMOTE_CONFIG_URL; }

std::shared_ptr<RemoteConfig> CreateRemoteConfig(engine::IHttpClient& http, std::string url,
                                                 RemoteConfigSettings settings) {
    if (url.empty())
        engine::Log::Info(
            "Remote configuration: no address set, nothing is fetched; reads keep their fallbacks");
    else
        engine::Log::Info("Remote configuration: values from " + LoggableAddress(url));
    return std::make_shared<RemoteConfig>(http, std::move(url), std::move(settings));
}

std::string LoggableAddress(std::string_view url) {
    // Cut first, so a '/' or '@' inside a query cannot be taken for part of the host.
    const std::string_view base = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = base.find("://");
    if (scheme == std::string_view::npos) return std::string(base);
    const size_t hostStart = scheme + 3;
    const size_t pathStart = base.find('/', hostStart);
    std::string_view authority = base.substr(
        hostStart, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - hostStart);
    // The last '@' ends the user part, so 'user:pw@host' leaves 'host', and a password that holds
    // an '@' itself leaves no remainder.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string out(base.substr(0, hostStart));
    out += authority;
    if (pathStart != std::string_view::npos) out += base.substr(pathStart);
    return out;
}

std::string FormatUtc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // floor rounds to the earlier second and day, also before the epoch: one second before it
    // gives 23:59:59 of the previous day. The difference secs - day is the time since midnight, so
    // 45000 s prints as 12:30:00.
    const auto secs = floor<seconds>(when);
    const auto day = floor<days>(secs);
    const year_month_day date(day);
    const hh_mm_ss time(secs - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace slowshot
