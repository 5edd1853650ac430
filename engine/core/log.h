#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The developer log: plain text lines. Tests swap the sink to read what was said.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    /// Replaces where lines go; returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

    /// The least level written to stderr (default Warning: a player hears of trouble only). A sink
    /// set with SetSink hears every line whatever the threshold.
    static void SetStderrThreshold(LogLevel level);
    static LogLevel stderrThreshold();
};

/// Collects log lines while alive, then restores the previous sink.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
