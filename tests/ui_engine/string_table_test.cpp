/*
 * Checks the table that maps text keys to strings: parsing it from JSON, finding entries, loading
 * it from disk and counting changes. Parse works on text in memory and takes a file name just for
 * its messages, while Load finds the file under the assets folder. That folder is one setting for
 * the whole process, so the file tests point it at a temporary directory and put the old one back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/assets.h"
#include "engine/ui/string_table.h"
#include "platform/temp_dir.h"

namespace {

using engine::ui::StringTable;

TEST(StringTableTest, ReadsTextsByKey) {
    // In the raw literal, \n is two characters, a JSON escape that the parser must turn into a
    // line break.
    auto table = StringTable::Parse(R"({"menu.play": "PLAY", "menu.tip": "Tap to\nshoot", "empty": ""})",
                                    "Strings/en.json");
    ASSERT_TRUE(table.ok()) << table.error;
    EXPECT_EQ(table.value->size(), 3u);
    ASSERT_NE(table.value->Find("menu.tip"), nullptr);
    EXPECT_EQ(*table.value->Find("menu.tip"), "Tap to\nshoot");
    // An empty text is a real entry; a missing key gives a null pointer instead, so callers can
    // tell the two apart.
    ASSERT_NE(table.value->Find("empty"), nullptr);
    EXPECT_EQ(*table.value->Find("empty"), "");
    EXPECT_EQ(table.value->Find("menu.quit"), nullptr);
    // Keys are matched with their letter case.
    EXPECT_EQ(table.value->Find("MENU.PLAY"), nullptr);
}

TEST(StringTableTest, AFaultyTableNamesItsFileAndEntry) {
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"not JSON", R"({"a": )", "Strings/en.json is not valid JSON"},
        {"not an object", R"(["a"])", "Strings/en.json should hold a JSON object"},
        {"a number for a text", R"({"a": "A", "menu.coins": 5})",
         "Strings/en.json: field 'menu.coins' should be a string"},
        {"a list for a text", R"({"menu.tips": ["one", "two"]})",
         "Strings/en.json: field 'menu.tips' should be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = StringTable::Parse(c.text, "Strings/en.json");
        EXPECT_FALSE(table.ok());
        // Searched as a part of the message, so the parser may add details after it.
        EXPECT_NE(table.error.find(c.says), std::string::npos) << table.error;
    }
}

class StringTableFileTest : public ::testing::Test {
protected:
    // The old root is saved in the initializer list, before the body replaces it.
    StringTableFileTest() : previous_(engine::Assets::Root()) {
        std::filesystem::create_directories(dir_.path() / "Strings");
        engine::Assets::SetRoot(dir_.path());
    }
    // The destructor's body runs before the members go, so the assets root has stopped pointing at
    // dir_ by the time that directory is removed.
    ~StringTableFileTest() override { engine::Assets::SetRoot(previous_); }
    void Write(const std::string& relative, const std::string& text) {
        test::WriteFile(dir_.path() / relative, text);
    }

    test::TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(StringTableFileTest, LoadReadsTheFileUnderTheAssetsFolder) {
    Write("Strings/en.json", R"({"menu.play": "PLAY"})");
    // The path has no extension; Load adds ".json" itself, as the expected messages in the next
    // test show too.
    auto table = StringTable::Load("Strings/en");
    ASSERT_TRUE(table.ok()) << table.error;
    EXPECT_EQ(*table.value->Find("menu.play"), "PLAY");
}

TEST_F(StringTableFileTest, LoadErrorsNameTheFile) {
    Write("Strings/bad.json", R"({"menu.play": 1})");
    struct Case {
        const char* path;
        const char* says;
    };
    // A missing file, a file with a faulty entry, and a path that climbs out of the assets folder
    // all come back as errors carrying the path.
    const Case cases[] = {
        {"Strings/missing", "Strings/missing.json"},
        {"Strings/bad", "Strings/bad.json: field 'menu.play' should be a string"},
        {"../outside", "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto table = StringTable::Load(c.path);
        EXPECT_FALSE(table.ok());
        EXPECT_NE(table.error.find(c.says), std::string::npos) << table.error;
    }
}

// The second Set on the same key leaves the size at 1 but still moves the revision, so two calls
// add 2.
TEST(StringTableTest, SetReplacesAndCountsItsChanges) {
    StringTable table;
    const auto before = table.revision();
    table.Set("a", "one");
    table.Set("a", "two");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(*table.Find("a"), "two");
    EXPECT_EQ(table.revision(), before + 2);
}

}  // namespace
