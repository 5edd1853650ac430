/*
 * Passes each log line to one process-wide sink, which is the stderr writer until SetSink replaces
 * it. The threshold is applied inside that writer, not before the sink.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

LogLevel g_stderrThreshold = LogLevel::Warning;

void WriteToStderr(LogLevel level, std::string_view line) {
    if (level < g_stderrThreshold) return;
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Info(std::string_view line) { CurrentSink()(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { CurrentSink()(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { CurrentSink()(LogLevel::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function would throw, so the stderr writer takes its place.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

void Log::SetStderrThreshold(LogLevel level) { g_stderrThreshold = level; }
LogLevel Log::stderrThreshold() { return g_stderrThreshold; }

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds `this`, so nested captures must end in reverse order.
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
