#pragma once

#include <string_view>

namespace slowshot {

/// Analytics events (`AnalyticsManager`).
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// An event without parameters.
    virtual void LogEvent(std::string_view name) = 0;
    virtual void level_up() = 0;
    /// `percent_complete` is a fraction in 0..1, `time_ingame` whole seconds.
    virtual void winrate(int checkpoint_current, std::string_view status, int firstWinCount,
                         float percent_complete, int time_ingame) = 0;
};

}  // namespace slowshot
