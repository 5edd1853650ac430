/*
 * Gates analytics events until every sink has opened, then turns each one into a record for all
 * sinks. Start runs the sink check, OnDependencyChecked takes its outcome, and only a full success
 * leads to Initialize, which opens the gate. From then on events and properties both pass through
 * Deliver, which stamps them with time, visit and sequence number.
 */
#include "services/analytics_manager.h"

#include <algorithm>
#include <exception>

#include "common/services/services.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"

namespace slowshot {

AnalyticsManager::AnalyticsManager(const Services& services,
                                   std::vector<std::unique_ptr<IAnalyticsSink>> sinks,
                                   std::function<void()> onInitialized, Clock clock,
                                   engine::PreferenceStore& prefs)
    : services_(services),
      sinks_(std::move(sinks)),
      onInitialized_(std::move(onInitialized)),
      clock_(std::move(clock)),
      prefs_(prefs) {}

AnalyticsManager::~AnalyticsManager() {
    // The check reads the sinks; they go with this object.
    if (checker_.joinable()) checker_.join();
}

void AnalyticsManager::Start(CheckOn where) {
    if (started_) return;
    started_ = true;
    if (where == CheckOn::Now) {
        OnDependencyChecked(CheckSinks());
        return;
    }
    // The worker may use the raw pointer because the destructor joins the thread. The posted task
    // can run after that, so it goes through the handle and does nothing once the manager is gone.
    checker_ = std::thread([this, self = engine::Handle<AnalyticsManager>(this)] {
        const DependencyStatus status = CheckSinks();
        engine::MainThread()->Post([self, status] {
            if (AnalyticsManager* manager = self.Get()) manager->OnDependencyChecked(status);
        });
    });
}

DependencyStatus AnalyticsManager::CheckSinks() {
    // Stops at the first sink that fails to open. Later sinks stay unopened, which holds because
    // no record is written without a full success.
    for (const auto& sink : sinks_) {
        const DependencyStatus status = sink->Open();
        if (status != DependencyStatus::Available) return status;
    }
    return DependencyStatus::Available;
}

void AnalyticsManager::OnDependencyChecked(DependencyStatus status) {
    dependencyStatus_ = status;
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: " + std::string(ToString(status)));
        return;
    }
    Initialize();
}

void AnalyticsManager::Initialize() {
    engine::Log::Info("----------------Init ANALYTICS------------------");
    userId_ = engine::Device::Current().installId;
    if (userId_.empty()) userId_ = engine::Device::LoadOrCreateInstallId(prefs_);
    // Calls SetProperty and Deliver directly, since the public methods still drop everything here.
    // The flag is set before the callback, so events logged from inside it get through.
    SetProperty(kSignUpMethodProperty, kSignUpMethod);
    Deliver("login", {});
    firebaseInitialized_ = true;
    if (onInitialized_) onInitialized_();
}

void AnalyticsManager::LogEvent(std::string_view name, const EventParameters& parameters) {
    if (!firebaseInitialized_) return;
    Deliver(name, parameters);
}

void AnalyticsManager::OnSetProperty(std::string_view key, std::string_view value) {
    if (!firebaseInitialized_) return;
    SetProperty(key, value);
}

void AnalyticsManager::SetProperty(std::string_view key, std::string_view value) {
    properties_.insert_or_assign(std::string(key), std::string(value));
    Deliver(kPropertyRecord, {{std::string(key), std::string(value)}});
}

void AnalyticsManager::Deliver(std::string_view name, const EventParameters& parameters) {
    const DateTime now = clock_();
    // A clock set back is not a pause: only a forward gap past the timeout starts a new visit.
    if (session_ == 0 || now - lastEventAt_ > kSessionTimeout) {
        // The first record of a run starts a new visit even if the last run ended a minute ago. A
        // stored 7 gives 8; a missing or negative number gives 1.
        session_ = std::max(prefs_.GetInt(kSessionKey, 0), 0) + 1;
        prefs_.SetInt(kSessionKey, session_);
        seq_ = 0;
    }
    // Follows the clock backwards too: after records at 12:00 and then 11:00, one at 11:20 is a
    // 20-minute gap and stays in the visit.
    lastEventAt_ = now;
    const AnalyticsRecord record{std::string(name), parameters, UtcIsoText(now), userId_, session_, ++seq_};
    for (const auto& sink : sinks_) {
        // Fire-and-forget: whatever a sink meets stays here.
        try {
            sink->Write(record);
        } catch (const std::exception& e) {
            // One warning covers all sinks for the manager's lifetime; the loop still goes on to
            // the next sink.
            if (!sinkFailureSaid_) engine::Log::Warning(std::string("analytics: a sink failed: ") + e.what());
            sinkFailureSaid_ = true;
        } catch (...) {
            if (!sinkFailureSaid_) engine::Log::Warning("analytics: a sink failed");
            sinkFailureSaid_ = true;
        }
    }
}

int AnalyticsManager::eventLevel() const { return services_.user().level(); }

std::string AnalyticsManager::eventGameMode() const {
    return std::string(ToString(services_.profile().gameMode()));
}

}  // namespace slowshot
