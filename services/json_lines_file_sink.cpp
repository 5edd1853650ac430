/*
 * Keeps analytics records on disk as lines appended to one file, moving full files aside. Open
 * makes the folder and opens the stream; Write then rotates when needed, reopens a closed stream,
 * appends, flushes and adds to size_. OpenFile takes size_ from the disk, so a restart goes on
 * counting where the last run stopped.
 */
#include "services/json_lines_file_sink.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace slowshot {

JsonLinesFileSink::JsonLinesFileSink(Settings settings) : settings_(std::move(settings)) {
    settings_.keptOldFiles = std::clamp(settings_.keptOldFiles, 1, 2);
    settings_.maxFileBytes = std::max<uintmax_t>(settings_.maxFileBytes, 1);
    path_ = settings_.dataFolder / "analytics" / "events.jsonl";
}

std::filesystem::path JsonLinesFileSink::OldPath(int index) const {
    return path_.parent_path() / ("events." + std::to_string(index) + ".jsonl");
}

DependencyStatus JsonLinesFileSink::Open() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error || !OpenFile()) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

bool JsonLinesFileSink::OpenFile() {
    out_.close();
    out_.clear();
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path_, error);
    // Not a regular file (a device, say): nothing to rotate by.
    size_ = error ? 0 : size;
    return out_.is_open();
}

void JsonLinesFileSink::Write(const AnalyticsRecord& record) {
    const std::string line = ToJson(record).Dump() + "\n";
    // An empty file is not rotated, so a record longer than the limit still gets written. With a
    // limit of 100, 90 bytes held and a line of 20, 110 > 100 rotates first.
    if (size_ > 0 && size_ + line.size() > settings_.maxFileBytes) Rotate();
    if (!out_.is_open() && !OpenFile()) {
        ReportFailure("could not open");
        return;
    }
    out_ << line;
    out_.flush();  // a crash keeps what was said before it
    if (!out_) {
        // A stream left in its failed state would refuse the later writes too.
        out_.clear();
        ReportFailure("could not write");
        return;
    }
    size_ += line.size();
    failing_ = false;
}

void JsonLinesFileSink::Rotate() {
    out_.close();
    std::error_code error;
    // Works from the oldest down so that no rename lands on a file still wanted: with two kept,
    // events.2 is removed, events.1 becomes events.2 and the current file becomes events.1. Errors
    // are passed over, since the old files do not exist yet at the first rotations.
    std::filesystem::remove(OldPath(settings_.keptOldFiles), error);
    for (int i = settings_.keptOldFiles - 1; i >= 1; --i)
        std::filesystem::rename(OldPath(i), OldPath(i + 1), error);
    std::filesystem::rename(path_, OldPath(1), error);
    OpenFile();
}

void JsonLinesFileSink::ReportFailure(std::string_view what) {
    if (failing_) return;
    failing_ = true;
    engine::Log::Warning("analytics: " + std::string(what) + " " + path_.string() +
                         "; events are not kept on disk until it works again");
}

}  // namespace slowshot
