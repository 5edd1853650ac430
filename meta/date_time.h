#pragma once

#include <compare>
#include <cstdint>

namespace slowshot {

/// A length of time in ticks of 100 nanoseconds.
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(int64_t s) { return {s * TicksPerSecond}; }
    static constexpr TimeSpan FromMinutes(int64_t m) { return {m * TicksPerMinute}; }
    static constexpr TimeSpan FromHours(int64_t h) { return {h * TicksPerHour}; }
    static constexpr TimeSpan FromDays(int64_t d) { return {d * TicksPerDay}; }

    /// Whole hours; may exceed 23.
    constexpr int64_t TotalHours() const { return ticks / TicksPerHour; }
    /// The minutes component, 0..59 for a positive span.
    constexpr int64_t Minutes() const { return (ticks / TicksPerMinute) % 60; }
    /// The seconds component, 0..59 for a positive span.
    constexpr int64_t Seconds() const { return (ticks / TicksPerSecond) % 60; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

/// An instant as ticks of 100 nanoseconds since 0001-01-01 00:00 (the count stored in saves).
struct DateTime {
    /// The last tick of 9999-12-31; saves holding more are refused.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// Ticks from 0001-01-01 to the Unix epoch, 1970-01-01.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;

    static constexpr bool IsValidTicks(int64_t t) { return t >= 0 && t <= MaxTicks; }

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
    constexpr DateTime& operator+=(TimeSpan s) {
        ticks += s.ticks;
        return *this;
    }
    constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
};

}  // namespace slowshot
