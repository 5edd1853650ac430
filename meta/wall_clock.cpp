/*
 * Reads the system time and zone and converts both to the game's tick-based types.
 */
#include "meta/wall_clock.h"

#include <chrono>
#include <ctime>

namespace slowshot {

DateTime SystemWallClock::UtcNow() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return {DateTime::UnixEpochTicks + sinceEpoch.count()};
}

TimeSpan SystemWallClock::UtcOffset(DateTime utc) const {
    const std::time_t seconds =
        static_cast<std::time_t>((utc.ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // If the conversion fails the offset is zero, so local time equals universal time.
    if (!::localtime_r(&seconds, &local)) return {};
    // `tm_gmtoff` is in seconds east of universal time, 25200 for +7 hours.
    return TimeSpan::FromSeconds(local.tm_gmtoff);
}

}  // namespace slowshot
