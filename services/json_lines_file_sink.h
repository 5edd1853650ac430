#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "services/analytics_sink.h"

namespace slowshot {

/// Appends one JSON line per record to `<data folder>/analytics/events.jsonl`. Past `maxFileBytes`
/// the file is rotated: events.jsonl becomes events.1.jsonl (and that one events.2.jsonl when two
/// old files are kept); the oldest goes. A failed write is logged once until a write succeeds again.
class JsonLinesFileSink final : public IAnalyticsSink {
public:
    struct Settings {
        std::filesystem::path dataFolder;
        uintmax_t maxFileBytes = 1u << 20;  ///< bytes of the current file before it rotates
        int keptOldFiles = 2;               ///< old files kept, 1 or 2
    };

    explicit JsonLinesFileSink(Settings settings);

    /// Creates the folder and opens the file for appending; UnavailablePermission when either fails.
    DependencyStatus Open() override;
    void Write(const AnalyticsRecord& record) override;

    /// The current file (`<data folder>/analytics/events.jsonl`).
    const std::filesystem::path& path() const { return path_; }
    /// The `index`th old file (1 = the newest old one): events.<index>.jsonl.
    std::filesystem::path OldPath(int index) const;

private:
    bool OpenFile();
    void Rotate();
    void ReportFailure(std::string_view what);

    Settings settings_;
    std::filesystem::path path_;
    std::ofstream out_;
    uintmax_t size_ = 0;
    bool failing_ = false;
};

}  // namespace slowshot
