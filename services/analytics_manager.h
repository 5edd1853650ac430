#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/services/analytics.h"
#include "engine/core/object.h"
#include "meta/date_time.h"
#include "services/analytics_sink.h"

namespace engine {
class PreferenceStore;
}

namespace slowshot {

class Services;

/// The analytics part (`AnalyticsManager`). Drops every event and property until it is initialised,
/// which happens once its sinks could open (the dependency check); then each event becomes a record
/// for every sink, carrying the install id (never a device or advertising id), the visit's number
/// and its place in the visit. A visit ends after 30 minutes without an event.
class AnalyticsManager final : public engine::Object, public IAnalytics {
public:
    /// Universal time now; the records' "time".
    using Clock = std::function<DateTime()>;
    /// Where the dependency check runs: on a worker thread (its outcome taken up in the next frame's
    /// drain of the main-thread queue), or at once on the caller's thread.
    enum class CheckOn { Worker, Now };

    /// `services` gives the level and game mode events carry (its live profile views) and must
    /// outlive the manager; `onInitialized` runs once initialisation has finished (the remote
    /// configuration's fetch).
    AnalyticsManager(const Services& services, std::vector<std::unique_ptr<IAnalyticsSink>> sinks,
                     std::function<void()> onInitialized, Clock clock, engine::PreferenceStore& prefs);
    ~AnalyticsManager() override;
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    /// Starts the dependency check; later calls do nothing.
    void Start(CheckOn where);

    using IAnalytics::LogEvent;
    void LogEvent(std::string_view name, const EventParameters& parameters) override;
    void OnSetProperty(std::string_view key, std::string_view value) override;

    /// True once initialised; never reset. Until then events and properties are dropped.
    bool firebaseInitialized() const { return firebaseInitialized_; }
    DependencyStatus dependencyStatus() const { return dependencyStatus_; }
    /// The user properties set so far.
    const std::map<std::string, std::string, std::less<>>& properties() const { return properties_; }
    /// The current visit's number (0 before the first event).
    int session() const { return session_; }

    /// A new visit starts after this long without an event.
    static constexpr TimeSpan kSessionTimeout = TimeSpan::FromMinutes(30);
    /// The preference key of the last visit's number, so numbers keep growing across runs.
    static constexpr const char* kSessionKey = "analytics.session";
    /// The property the sign-up method goes under, and its value: players do not sign up, they install.
    static constexpr const char* kSignUpMethodProperty = "sign_up_method";
    static constexpr const char* kSignUpMethod = "install";
    /// The name of the record a user property travels as.
    static constexpr const char* kPropertyRecord = "user_property";

protected:
    int eventLevel() const override;
    std::string eventGameMode() const override;

private:
    DependencyStatus CheckSinks();
    void OnDependencyChecked(DependencyStatus status);
    void Initialize();
    void SetProperty(std::string_view key, std::string_view value);
    void Deliver(std::string_view name, const EventParameters& parameters);

    const Services& services_;
    std::vector<std::unique_ptr<IAnalyticsSink>> sinks_;
    std::function<void()> onInitialized_;
    Clock clock_;
    engine::PreferenceStore& prefs_;
    std::thread checker_;

    bool started_ = false;
    bool firebaseInitialized_ = false;
    DependencyStatus dependencyStatus_ = DependencyStatus::UnavailableOther;
    std::string userId_;
    std::map<std::string, std::string, std::less<>> properties_;
    int session_ = 0;
    int64_t seq_ = 0;
    DateTime lastEventAt_{};
    bool sinkFailureSaid_ = false;
};

}  // namespace slowshot
