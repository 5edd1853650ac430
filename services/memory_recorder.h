#pragma once

#include <vector>

#include "services/analytics_sink.h"

namespace slowshot {

/// Keeps every record in memory, for tests and tools. `openStatus` is what its Open answers, so a
/// test can make the dependency check fail on purpose.
class MemoryRecorder final : public IAnalyticsSink {
public:
    explicit MemoryRecorder(DependencyStatus openStatus = DependencyStatus::Available)
        : openStatus_(openStatus) {}

    DependencyStatus Open() override { return openStatus_; }
    void Write(const AnalyticsRecord& record) override { records_.push_back(record); }

    const std::vector<AnalyticsRecord>& records() const { return records_; }

private:
    DependencyStatus openStatus_;
    std::vector<AnalyticsRecord> records_;
};

}  // namespace slowshot
