#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/services/services.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "meta/date_time.h"
#include "services/analytics_manager.h"
#include "services/memory_recorder.h"
#include "support/fakes.h"

namespace testing_support {

/// The install id for one scope, then back to what it was.
class ScopedInstallId {
public:
    explicit ScopedInstallId(std::string id) : previous_(engine::Device::Current().installId) {
        engine::Device::Current().installId = std::move(id);
    }
    ~ScopedInstallId() { engine::Device::Current().installId = previous_; }
    ScopedInstallId(const ScopedInstallId&) = delete;
    ScopedInstallId& operator=(const ScopedInstallId&) = delete;

private:
    std::string previous_;
};

/// An analytics manager over fake profile views, a clock the test moves and a memory store, with a
/// recorder as its sink (and any others the test adds).
struct AnalyticsRig {
    explicit AnalyticsRig(slowshot::DependencyStatus recorderStatus = slowshot::DependencyStatus::Available,
                          std::vector<std::unique_ptr<slowshot::IAnalyticsSink>> more = {}) {
        fake.Install(services);
        auto sink = std::make_unique<slowshot::MemoryRecorder>(recorderStatus);
        recorder = sink.get();
        std::vector<std::unique_ptr<slowshot::IAnalyticsSink>> sinks;
        sinks.push_back(std::move(sink));
        for (auto& s : more) sinks.push_back(std::move(s));
        manager = std::make_unique<slowshot::AnalyticsManager>(
            services, std::move(sinks),
            [this] { initializedCalls.push_back(manager->firebaseInitialized()); }, [this] { return now; },
            prefs);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : recorder->records()) names.push_back(r.name);
        return names;
    }
    const slowshot::AnalyticsRecord& Last() const { return recorder->records().back(); }

    slowshot::Services services;
    FakeServices fake;
    engine::MemoryPreferenceStore prefs;
    slowshot::DateTime now{slowshot::DateTime::UnixEpochTicks +
                           1'700'000'000LL * slowshot::TimeSpan::TicksPerSecond};
    /// firebaseInitialized as the initialised callback saw it, once per call.
    std::vector<bool> initializedCalls;
    slowshot::MemoryRecorder* recorder = nullptr;
    std::unique_ptr<slowshot::AnalyticsManager> manager;
};

/// Drains the main-thread queue until `done` or about two seconds have passed.
template <class Pred>
bool DrainUntil(Pred done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        engine::MainThread()->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace testing_support
