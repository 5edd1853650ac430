#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "meta/date_time.h"
#include "meta/frame_clock.h"
#include "meta/wall_clock.h"

namespace slowshot {

class ScheduledTask;

/// The game clock and task scheduler. The clock starts when the component wakes up, at the device's
/// local time, and then advances by the real duration of each frame; it never follows later changes
/// of the device clock. All state is static, so every part reads one clock.
/// @warning Put it on an object that survives scene loads: only a live component advances the clock.
class TrueTime final : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    /// What `Now` logs when asked before the clock has started.
    static constexpr std::string_view kUnknownTimeMessage =
        "Current time is unknow. NTP servers are not avaliable.";

    /// The clock has started.
    static bool IsKnown();
    /// The clock (device local time); empty, with `kUnknownTimeMessage` logged, before it has started.
    static std::optional<DateTime> Now();
    /// Device local time minus universal time, taken when the clock started.
    static TimeSpan timeZone();

    /// Registers `task`: drops any registered task with the same `uniqueID`, adds it and initialises
    /// it. Before the clock has started the registration waits for it.
    static void Schedule(ScheduledTask& task);
    /// Drops `task` at the start of the next clock step.
    static void Unschedule(ScheduledTask& task);
    /// Runs `handler` with the start time once the clock starts, or at once when it already has. An
    /// `owner` that is destroyed first takes its waiting handlers with it.
    static void WhenClockStarts(std::function<void(DateTime now)> handler,
                                const ScheduledTask* owner = nullptr);

    static bool IsScheduled(const ScheduledTask& task);
    /// Registered tasks, unscheduled ones included until the next step drops them.
    static size_t taskCount();

    /// Replaces the calendar clock; null restores the system one. Takes effect when the clock starts.
    static void SetWallClock(std::unique_ptr<IWallClock> clock);
    /// Replaces the frame time source; null restores the engine's.
    static void SetFrameClock(std::unique_ptr<IFrameClock> clock);
    /// Back to the start-up state: no clock, no tasks, the system and engine clocks.
    static void Reset();

    /// Forgets every reference to `task`; called when a task is destroyed.
    static void Forget(const ScheduledTask& task);

private:
    static void StartClock();
    static void Step(double seconds);
};

}  // namespace slowshot
