#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "meta/current_user.h"
#include "meta/true_time.h"
#include "ui/item_counter.h"

namespace metatest {

using slowshot::DateTime;
using slowshot::TimeSpan;

/// Calendar instant from a civil date and time (no zone).
inline DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    const sys_days day{year{y} / month{mo} / std::chrono::day{d}};
    const int64_t seconds =
        duration_cast<std::chrono::seconds>(day.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
    return {DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond};
}

/// The test's own calendar, zone and frame length, read by the fakes below.
struct FakeTime {
    DateTime utc = At(2026, 3, 1, 12, 0, 0);
    TimeSpan offset = TimeSpan::FromHours(7);
    double frameSeconds = 1.0 / 60.0;
};

class FakeWallClock final : public slowshot::IWallClock {
public:
    explicit FakeWallClock(const FakeTime* t) : t_(t) {}
    DateTime UtcNow() const override { return t_->utc; }
    TimeSpan UtcOffset(DateTime) const override { return t_->offset; }

private:
    const FakeTime* t_;
};

class FakeFrameClock final : public slowshot::IFrameClock {
public:
    explicit FakeFrameClock(const FakeTime* t) : t_(t) {}
    double UnscaledDeltaSeconds() const override { return t_->frameSeconds; }

private:
    const FakeTime* t_;
};

/// A headless engine, an in-memory preference store, a pinned clock and no live profile.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::CurrentUser::SetMain(nullptr);
        slowshot::CurrentUser::onEarnCoin = nullptr;
        slowshot::TrueTime::Reset();
        slowshot::TrueTime::SetWallClock(std::make_unique<FakeWallClock>(&time_));
        slowshot::TrueTime::SetFrameClock(std::make_unique<FakeFrameClock>(&time_));
        engine::Device::Current().installId = "device-1";
    }
    void TearDown() override {
        slowshot::CurrentUser::SetMain(nullptr);
        slowshot::TrueTime::Reset();
        engine::Preferences::Install(std::move(previousStore_));
    }

    engine::PreferenceStore& store() { return engine::Preferences::Store(); }
    /// The local time the clock starts at.
    DateTime LocalStart() const { return time_.utc + time_.offset; }

    /// Starts the game clock the way the first scene does.
    void StartClock() { engine::GameObject::Create("TrueTime").AddComponent<slowshot::TrueTime>(); }
    /// One frame lasting `seconds` of real time for the clock.
    void Step(double seconds) {
        time_.frameSeconds = seconds;
        engine_.Frame(1.0f / 60.0f);
    }

    engine::Engine engine_;
    FakeTime time_;

private:
    std::unique_ptr<engine::PreferenceStore> previousStore_;
};

}  // namespace metatest
