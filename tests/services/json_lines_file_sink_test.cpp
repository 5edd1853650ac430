/*
 * Runs JsonLinesFileSink on real files in a temporary folder and reads them back to check
 * appending, rotation and failures. Each record carries a seq, so the order and the survival of
 * lines can be checked as a list of numbers. The sink writes to analytics/events.jsonl under the
 * folder it is given and moves full files to the paths that OldPath names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/json_lines_file_sink.h"

namespace {

namespace fs = std::filesystem;
using slowshot::AnalyticsRecord;
using slowshot::DependencyStatus;
using slowshot::JsonLinesFileSink;

/// A fresh folder under the system's temporary one, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("slowshot-analytics-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened gives an empty list, the same as an empty file, so tests that care
// check for existence separately.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

AnalyticsRecord Numbered(int64_t seq) {
    return {"buttonPress",
            {{"location", "PopupGameWin"}, {"btnID", "Show"}},
            "2024-01-01T00:00:00.000Z",
            "abc",
            1,
            seq};
}

// A line that is not JSON, or has no integer seq, gives -1, which matches no expected seq.
int64_t SeqOf(const std::string& line) {
    const auto json = engine::JsonValue::Parse(line);
    return json ? (*json)["seq"].ToInt64().value_or(-1) : -1;
}

TEST(JsonLinesFileSinkTest, EachRecordIsOneJsonLineAppendedAcrossRuns) {
    TempFolder folder;
    for (int64_t run = 0; run < 2; ++run) {
        // The sink is destroyed at the end of each pass, so the second pass opens a file that
        // already has lines. Run 0 writes 1 and 2, run 1 writes 3 and 4.
        JsonLinesFileSink sink({folder.path()});
        ASSERT_EQ(sink.Open(), DependencyStatus::Available);
        sink.Write(Numbered(2 * run + 1));
        sink.Write(Numbered(2 * run + 2));
    }
    const fs::path file = folder.path() / "analytics" / "events.jsonl";
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto json = engine::JsonValue::Parse(lines[i]);
        ASSERT_TRUE(json) << lines[i];
        EXPECT_EQ(*json, slowshot::ToJson(Numbered(static_cast<int64_t>(i) + 1)));
    }
}

TEST(JsonLinesFileSinkTest, RotatesBySizeKeepingTheNewestOldFiles) {
    // The extra byte is the newline. Seqs run from 10 to 29, always two digits, so each line has
    // this same length and the size limit falls exactly on a line end.
    const size_t lineBytes = slowshot::ToJson(Numbered(10)).Dump().size() + 1;
    struct Case {
        const char* name;
        int kept;
        int written;
    };
    const Case cases[] = {
        {"one old file", 1, 20}, {"two old files", 2, 20}, {"asked for more than two", 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Three lines fit in a file; the fourth rotates it.
        JsonLinesFileSink sink({folder.path(), 3 * lineBytes, c.kept});
        ASSERT_EQ(sink.Open(), DependencyStatus::Available);
        for (int i = 1; i <= c.written; ++i) sink.Write(Numbered(9 + i));  // two-digit seqs: equal lines

        std::vector<int64_t> kept;
        const int oldFiles = std::min(c.kept, 2);
        // A higher index is an older file, so counting down and then reading the current file
        // gives the lines in the order they were written. The sink keeps at most two old files
        // even when asked for five.
        for (int i = oldFiles; i >= 1; --i) {
            ASSERT_TRUE(fs::exists(sink.OldPath(i)));
            for (const auto& line : Lines(sink.OldPath(i))) kept.push_back(SeqOf(line));
        }
        EXPECT_FALSE(fs::exists(sink.OldPath(oldFiles + 1)));
        for (const auto& line : Lines(sink.path())) kept.push_back(SeqOf(line));
        EXPECT_LE(fs::file_size(sink.path()), 3 * lineBytes);

        // The newest lines survive, in order, none twice: the current file holds 20 mod 3 = 2.
        std::vector<int64_t> expected;
        // With two old files 2 + 3 * 2 = 8 lines survive, so the list starts at 9 + 20 - 8 + 1 =
        // 22 and ends at 29. With one old file five survive, 25 to 29.
        for (int64_t seq = 9 + c.written - (2 + 3 * oldFiles) + 1; seq <= 9 + c.written; ++seq)
            expected.push_back(seq);
        EXPECT_EQ(kept, expected);
    }
}

TEST(JsonLinesFileSinkTest, AFolderThatCannotBeMadeFailsTheCheck) {
    TempFolder folder;
    const fs::path notAFolder = folder.path() / "file";
    // No folder can be made beneath a regular file, whichever user runs the test; taking away
    // permissions would not stop root.
    std::ofstream(notAFolder) << "x";
    JsonLinesFileSink sink({notAFolder});
    EXPECT_EQ(sink.Open(), DependencyStatus::UnavailablePermission);
}

TEST(JsonLinesFileSinkTest, AFailingWriteIsSaidOnceAndNeverStopsTheGame) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    TempFolder folder;
    fs::create_directories(folder.path() / "analytics");
    // On Linux this device opens normally but fails each write as if the disk were full. The link
    // has to be in place before Open, so that the sink opens it as its events file.
    fs::create_symlink("/dev/full", folder.path() / "analytics" / "events.jsonl");
    JsonLinesFileSink sink({folder.path()});
    ASSERT_EQ(sink.Open(), DependencyStatus::Available) << "the file opens; only writing fails";
    // Capture starts after Open, so the single line counted below comes from the five failing
    // writes.
    engine::ScopedLogCapture log;
    for (int i = 1; i <= 5; ++i) sink.Write(Numbered(i));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not write"), std::string::npos) << log.lines()[0];
}

}  // namespace
