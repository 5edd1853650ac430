/*
 * Checks where the preference store puts its folder and what happens when no folder will do. Tests
 * go through the fixture's `OpenCapturing`, which opens a store and leaves its stderr output in
 * `said_`, or call `OpenPreferenceStore` and `ResolveDataFolder` directly. A usable folder gives a
 * persistent store and no output; an unusable or missing one gives a working store in memory and
 * one line that says why. Environment variables are process-wide, so tests change them through
 * `ScopedEnv`, which puts the old values back when the scope ends.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/platform/device.h"
#include "platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, clears) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string, because the pointer from `getenv` may stop being
        // valid once the variable is changed below.
        if (const char* old = ::getenv(name)) old_ = old;
        // An empty string and nullopt differ here: "" leaves the variable set but empty, nullopt
        // removes it.
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive this
    // object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    // Opens the store while catching stderr; `said_` holds what was written there.
    engine::OpenedPreferences OpenCapturing(std::optional<fs::path> dataDir) {
        // The capture must start before the store opens, or the line written during opening would
        // miss the file.
        test::StderrCapture capture(dir_.path() / "stderr.txt");
        engine::OpenedPreferences opened = engine::OpenPreferenceStore(std::move(dataDir));
        // `Text()` also puts the real stderr back, so failure messages printed after this point
        // are seen as usual.
        said_ = capture.Text();
        return opened;
    }

    // Expects a store that works but does not persist, and exactly one line in `said_` that holds
    // `fragment`. It judges the latest `OpenCapturing` call, so it has to run before the next one
    // overwrites `said_`.
    void ExpectFellBackToMemory(const engine::OpenedPreferences& opened, const std::string& fragment) {
        ASSERT_TRUE(opened.store);
        EXPECT_FALSE(opened.persistent);
        EXPECT_EQ(std::count(said_.begin(), said_.end(), '\n'), 1) << said_;
        // `rfind` with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(said_.rfind("slowshot: ", 0), 0u) << said_;
        EXPECT_NE(said_.find(fragment), std::string::npos) << said_;
        EXPECT_NE(said_.find("; playing on without saving (progress is kept in memory only)\n"),
                  std::string::npos)
            << said_;
        // The game plays on with it all the same.
        EXPECT_TRUE(opened.store->SetInt("randShop", 2));
        EXPECT_EQ(opened.store->GetInt("randShop"), 2);
    }

    test::TempDir dir_;
    std::string said_;
};

// Three missing levels of folders have to be made on the way to the database.
TEST_F(DataFolderTest, OverrideFolderIsCreatedAndKeepsPreferences) {
    const fs::path folder = dir_.path() / "deep" / "er" / "data";
    {
        // The inner scope closes the store before the folder is listed. SQLite keeps side files
        // such as `-wal` next to an open database, and they would be counted too.
        auto opened = OpenCapturing(folder);
        ASSERT_TRUE(opened.store);
        EXPECT_TRUE(opened.persistent);
        EXPECT_EQ(opened.folder, folder);
        EXPECT_EQ(said_, "");
        ASSERT_TRUE(opened.store->SetString("currentUser", "<user/>"));
    }
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.sqlite3"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only the database stays in the folder";
    auto again = engine::OpenPreferenceStore(folder);
    EXPECT_EQ(again.store->GetString("currentUser"), "<user/>");
}

TEST_F(DataFolderTest, UnusableFolderFallsBackToMemoryWithOneLine) {
    test::WriteFile(dir_.path() / "a-file", "not a folder");
    fs::create_directories(dir_.path() / "bad-db");
    // 2048 bytes of 'z' carry no SQLite header, so the file exists but cannot be read as a
    // database.
    test::WriteFile(dir_.path() / "bad-db" / "prefs.sqlite3", std::string(2048, 'z'));
    struct Case {
        const char* name;
        fs::path folder;
        std::string fragment;
    };
    const Case cases[] = {
        {"parent is a regular file", dir_.path() / "a-file" / "slowshot", "cannot create it"},
        {"folder is a regular file", dir_.path() / "a-file", "not a folder"},
        {"database is not a database", dir_.path() / "bad-db", "cannot open prefs.sqlite3"},
        {"empty path", fs::path(), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty path still counts as a given folder, unlike nullopt: it is refused and does
        // not lead on to XDG_DATA_HOME or HOME.
        auto opened = OpenCapturing(c.folder);
        ExpectFellBackToMemory(opened, "cannot use data folder '" + c.folder.string() + "': ");
        EXPECT_NE(said_.find(c.fragment), std::string::npos) << said_;
    }
    // The file that could not be opened must keep its bytes; falling back must not replace it with
    // a new database.
    EXPECT_EQ(test::ReadFile(dir_.path() / "bad-db" / "prefs.sqlite3"), std::string(2048, 'z'));
}

TEST_F(DataFolderTest, NoHomeAndNoXdgFallsBackToMemory) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    auto opened = OpenCapturing(std::nullopt);
    ExpectFellBackToMemory(opened, "cannot find a data folder");
}

// The override is taken as it stands, XDG_DATA_HOME gets `slowshot` added, and HOME gets
// `.local/share/slowshot`. A relative or empty XDG_DATA_HOME counts as unset, so "rel/xdg" leads
// to the folder under HOME.
TEST_F(DataFolderTest, FolderComesFromOverrideThenXdgThenHome) {
    const std::string root = dir_.path().string();
    struct Case {
        const char* name;
        std::optional<fs::path> dataDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"override wins", fs::path("/custom"), root + "/xdg", root + "/home", fs::path("/custom")},
        {"xdg", std::nullopt, root + "/xdg", root + "/home", fs::path(root) / "xdg" / "slowshot"},
        {"relative xdg is ignored", std::nullopt, "rel/xdg", root + "/home",
         fs::path(root) / "home" / ".local/share/slowshot"},
        {"empty xdg is ignored", std::nullopt, "", root + "/home",
         fs::path(root) / "home" / ".local/share/slowshot"},
        {"home", std::nullopt, std::nullopt, root + "/home",
         fs::path(root) / "home" / ".local/share/slowshot"},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set or cleared for each case and restored at the end of the pass, so
        // no case sees the values of another, nor those of the machine running the test.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::ResolveDataFolder(c.dataDir), c.expected);
    }
}

TEST_F(DataFolderTest, XdgFolderIsUsedWhenNoOverride) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir_.path() / "xdg").string());
    auto opened = engine::OpenPreferenceStore(std::nullopt);
    EXPECT_TRUE(opened.persistent);
    EXPECT_EQ(opened.folder, dir_.path() / "xdg" / "slowshot");
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / "xdg" / "slowshot" / "prefs.sqlite3"));
}

TEST_F(DataFolderTest, InstallIdIsMadeOnceAndKept) {
    const fs::path folder = dir_.path() / "data";
    std::string first;
    {
        auto opened = engine::OpenPreferenceStore(folder);
        ASSERT_TRUE(opened.persistent);
        first = engine::Device::LoadOrCreateInstallId(*opened.store);
        EXPECT_EQ(engine::Device::LoadOrCreateInstallId(*opened.store), first);
    }
    // The first store is closed by now, so the id can only come from the file.
    auto reopened = engine::OpenPreferenceStore(folder);
    EXPECT_EQ(reopened.store->GetString("device.installId"), first);
    EXPECT_EQ(engine::Device::LoadOrCreateInstallId(*reopened.store), first);
}

}  // namespace
