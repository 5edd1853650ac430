#pragma once

#include <cstdint>
#include <string_view>

#include "services/analytics_record.h"

namespace slowshot {

/// The outcome of the analytics dependency check (`dependencyStatus`): whether every sink could open.
enum class DependencyStatus : int32_t {
    Available = 0,
    /// A setting cannot work (an upload address that is not http or https).
    UnavailableInvalid = 1,
    /// A place to write is missing or refuses writes (the data folder).
    UnavailablePermission = 2,
    /// Not checked yet, or failed for a reason of its own.
    UnavailableOther = 3,
};

/// The member's name ("Available", "UnavailablePermission"...), as the log line gives it.
std::string_view ToString(DependencyStatus status);

/// Where the analytics records go: a file, memory, a server.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    /// Readies the sink. May run on a worker thread, before any Write and while nothing else
    /// touches the sink.
    virtual DependencyStatus Open() = 0;
    /// Takes one record, on the main thread. Never throws on a failure of its own: it logs it.
    virtual void Write(const AnalyticsRecord& record) = 0;
};

}  // namespace slowshot
