/*
 * Checks which log lines reach stderr and which reach a sink. The threshold and the sink are
 * shared by the whole process, so the fixture saves and restores the threshold, and the sink test
 * puts the previous sink back itself. StderrOf captures the output of a single log call, which the
 * tests compare exactly, prefix and line break included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Restores the threshold a test changed, so later tests see the default.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetStderrThreshold(saved_); }

    /// What one line at `level` writes to stderr.
    static std::string StderrOf(LogLevel level, const char* line) {
        testing::internal::CaptureStderr();
        if (level == LogLevel::Info) Log::Info(line);
        if (level == LogLevel::Warning) Log::Warning(line);
        if (level == LogLevel::Error) Log::Error(line);
        return testing::internal::GetCapturedStderr();
    }

private:
    // Initialised when the fixture is constructed, before the test body runs, so it holds the
    // threshold from before the test's change.
    LogLevel saved_ = Log::stderrThreshold();
};

TEST_F(LogTest, ByDefaultOnlyWarningsAndErrorsReachStderr) {
    EXPECT_EQ(Log::stderrThreshold(), LogLevel::Warning);
    EXPECT_EQ(StderrOf(LogLevel::Info, "audio: 3 clips"), "");
    EXPECT_EQ(StderrOf(LogLevel::Warning, "no skin 'x'"), "warning: no skin 'x'\n");
    EXPECT_EQ(StderrOf(LogLevel::Error, "no map"), "error: no map\n");
}

TEST_F(LogTest, ThresholdDecidesWhatStderrShows) {
    struct Case {
        const char* name;
        LogLevel threshold;
        LogLevel level;
        const char* shown;
    };
    // A line is shown when its level is at or above the threshold. Info lines carry no prefix, the
    // other two do.
    const Case cases[] = {
        {"verbose shows info", LogLevel::Info, LogLevel::Info, "di qua checkpoint\n"},
        {"verbose shows warnings", LogLevel::Info, LogLevel::Warning, "warning: di qua checkpoint\n"},
        {"errors only hides warnings", LogLevel::Error, LogLevel::Warning, ""},
        {"errors only shows errors", LogLevel::Error, LogLevel::Error, "error: di qua checkpoint\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetStderrThreshold(c.threshold);
        EXPECT_EQ(StderrOf(c.level, "di qua checkpoint"), c.shown);
    }
}

TEST_F(LogTest, ASinkHearsEveryLineWhateverTheThreshold) {
    Log::SetStderrThreshold(LogLevel::Error);
    std::vector<LogLevel> heard;
    // The sink writes to a local by reference, so it must be replaced again before the test
    // returns.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view) { heard.push_back(level); });
    testing::internal::CaptureStderr();
    Log::Info("a");
    Log::Warning("b");
    {
        // While this capture is in place, lines go to it and not to the sink, which is why heard
        // ends with two entries and not three.
        engine::ScopedLogCapture capture;
        Log::Info("Time 21.8");
        EXPECT_TRUE(capture.Contains("Time 21.8"));
    }
    const std::string written = testing::internal::GetCapturedStderr();
    Log::SetSink(std::move(previous));
    EXPECT_EQ(heard, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Warning}));
    EXPECT_EQ(written, "");
}

}  // namespace
