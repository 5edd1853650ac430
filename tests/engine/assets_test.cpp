/*
 * Checks that asset paths resolve inside the assets root and that read errors name the file. Each
 * test gets a temporary folder as the root, with one readable config inside and one file just
 * outside, and the previous root is put back afterwards because the root is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"

namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Assets::Root();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("slowshot-assets-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "ConfigData");
        std::ofstream(root_ / "ConfigData" / "GameConfig.json") << "{}";
        // This file really exists, so a refused path to it is refused for leaving the root and not
        // for being missing.
        std::ofstream(root_.parent_path() / "outside.json") << "secret";
        engine::Assets::SetRoot(root_);
    }
    void TearDown() override {
        engine::Assets::SetRoot(previous_);
        fs::remove_all(root_);
    }
    fs::path root_, previous_;
};

TEST_F(AssetsTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"ConfigData/GameConfig", true},
        {"ConfigData/../ConfigData/GameConfig", true},
        {"./ConfigData/GameConfig", true},
        {"../outside", false},
        {"ConfigData/../../outside", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = engine::Assets::Resolve(c.path, ".json");
        // Going up and back down within the root is allowed: the path is judged by where it ends,
        // not by containing dots.
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
            // Reading must refuse the path too, not just resolving it.
            EXPECT_FALSE(engine::Assets::ReadText(c.path, ".json").ok());
        }
    }
}

TEST_F(AssetsTest, ReadTextNamesTheMissingFile) {
    EXPECT_EQ(engine::Assets::ReadText("ConfigData/GameConfig", ".json").value, "{}");
    auto missing = engine::Assets::ReadText("ConfigData/Nope", ".json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("Nope.json"), std::string::npos);
}

}  // namespace
