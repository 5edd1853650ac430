#pragma once

#include "meta/date_time.h"

namespace slowshot {

/// The device's calendar clock and time zone. Tests replace it to pin the date and the zone.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    /// Universal time now.
    virtual DateTime UtcNow() const = 0;
    /// Local time minus universal time at the instant `utc` (daylight saving included).
    virtual TimeSpan UtcOffset(DateTime utc) const = 0;
};

/// The operating system's clock and zone.
class SystemWallClock final : public IWallClock {
public:
    DateTime UtcNow() const override;
    TimeSpan UtcOffset(DateTime utc) const override;
};

}  // namespace slowshot
