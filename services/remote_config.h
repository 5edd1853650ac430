#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/services/remote_config.h"
#include "engine/core/object.h"
#include "services/remote_values.h"

namespace engine {
class IHttpClient;
class PreferenceStore;
struct HttpResponse;
}  // namespace engine

namespace slowshot {

struct RemoteConfigSettings {
    /// The whole fetch, connection included, in seconds.
    double timeoutSeconds = 5.0;
    /// Where the last good values wait for the next start; null: engine::Preferences::Store().
    engine::PreferenceStore* store = nullptr;
    /// The wall clock for the fetch time and a throttle's end; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
};

/// Remote configuration (`RemoteConfig`): the built-in defaults, one fetch per start from an
/// address served as a flat JSON object, and typed reads with the caller's fallback.
///
/// Values are published whole (one immutable RemoteValues), then the ready flag: a reader on any
/// thread sees the old set or the new one, never a mix, and one that finds IsInit() true reads
/// the activated set. Before this run's fetch has activated, reads answer from the last good
/// values of an earlier run (kept in the preference store), else the caller's fallback; IsInit()
/// stays false until then, so checks that must only follow this run's values (the start-up update
/// check) ask it first.
class RemoteConfig final : public engine::Object, public IRemoteConfig {
public:
    /// The preference key of the last good values (JSON text).
    static constexpr std::string_view kCacheKey = "RemoteConfigCache";

    /// `http` must outlive this object. An empty `url` fetches nothing.
    RemoteConfig(engine::IHttpClient& http, std::string url, RemoteConfigSettings settings = {});

    /// Sends one GET of the address on the HTTP worker; the answer is read and activated on the
    /// main thread. A call while one fetch is still out sends nothing more.
    void FetchDataAsync();

    /// Publishes `values` as they are, then the ready flag. Safe from any thread.
    void Activate(std::shared_ptr<const RemoteValues> values);
    /// The set reads answer from now (activated, cached or none); hold it to read several values
    /// that belong together.
    std::shared_ptr<const RemoteValues> Snapshot() const { return values_.load(std::memory_order_acquire); }

    bool IsInit() const override { return ready_.load(std::memory_order_acquire); }
    int GetIntValue(std::string_view key, int valueDefault) const override;
    float GetFloatValue(std::string_view key, double valueDefault) const override;
    std::string GetStringValue(std::string_view key, std::string_view valueDefault) const override;
    bool GetBooleanValue(std::string_view key, bool valueDefault) const override;

    const std::string& url() const { return url_; }

private:
    void FetchComplete(const engine::HttpResponse& response);
    void LoadCache();
    engine::PreferenceStore& store() const;
    std::chrono::system_clock::time_point Now() const;

    engine::IHttpClient& http_;
    const std::string url_;
    RemoteConfigSettings settings_;
    bool fetching_ = false;
    std::atomic<std::shared_ptr<const RemoteValues>> values_;
    std::atomic<bool> ready_ = false;
};

/// The address the build was made with (CMake cache SLOWSHOT_REMOTE_CONFIG_URL); empty: none.
std::string BuiltInRemoteConfigUrl();

/// The remote configuration of a run: `url` (an app option, or BuiltInRemoteConfigUrl()); one
/// developer line says so when it is empty. Nothing is fetched until FetchDataAsync.
std::shared_ptr<RemoteConfig> CreateRemoteConfig(engine::IHttpClient& http, std::string url,
                                                 RemoteConfigSettings settings = {});

/// `url` fit for a log line: without user, password, query or fragment, which may carry a token.
std::string LoggableAddress(std::string_view url);

/// A moment of the wall clock as a log shows it: "2024-05-01 12:30:00 UTC".
std::string FormatUtc(std::chrono::system_clock::time_point when);

}  // namespace slowshot
