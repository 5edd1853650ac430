#pragma once

#include <optional>
#include <string>

#include "meta/date_time.h"
#include "meta/scheduled_task.h"

namespace slowshot {

class CurrentUser;

/// A countdown kept in the profile: idle (no expiry), counting (expiry ahead), over (expiry passed),
/// and idle again once its update at expiry clears it. Every change it makes saves its profile.
class CustomSchedule final : public ScheduledTask {
public:
    CustomSchedule(CurrentUser* user, std::string uniqueID, TimeSpan delay, bool isDelayDefault);

    /// A call at the expiry when there is one. Idle: starts counting when `isDelayDefault`, then
    /// saves the profile either way and asks for no call.
    std::optional<NextCall> OnStart(DateTime now) override;
    using ScheduledTask::Update;
    /// The call at expiry: clears an expiry that has passed, then leaves the scheduler.
    void Update();

    /// The clock runs and the expiry is now or ahead.
    bool IsCountDown() const;
    /// Starts a new countdown of `delay` unless one is running, and saves the profile. Before the clock
    /// has started it logs `TrueTime::kUnknownTimeMessage` and does so once the clock starts.
    void OnResetTimer();
    /// "..." with no clock or no expiry, "Timeup" once over, else the remaining "hh:mm:ss" (hours may
    /// exceed 23).
    std::string GetTimer() const;

    /// An attribute "time" with the expiry's ticks when there is one; nothing otherwise.
    void Serialize(engine::XmlElement& element) const override;
    /// No "time" clears the expiry; a "time" that does not parse, or lies outside the calendar, is
    /// refused.
    bool Deserialize(engine::XmlNode element) override;

    std::optional<DateTime> ExpiredTime;
    /// The profile that owns the timer (not owned here).
    CurrentUser* user;
    TimeSpan delay;
    bool isDelayDefault;

private:
    void SaveUser();
};

}  // namespace slowshot
