/*
 * Exercises the level catalogue without a registry or scene: finding a level's chapter,
 * renumbering, the round trip through JSON text, and the refusal of bad input. Level numbers start
 * at 1 and run on across chapters, while chapter ids start at 0. Parsing and loading return a
 * result with a value or an error text, so the tests assert ok() before reading the value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "level/map_data.h"
#include "map_manager_test_support.h"

namespace {

using level_test::MakeCatalogue;
using slowshot::MapData;

TEST(MapManagerCatalogueTest, LevelsAreCountedAcrossChaptersAndFoundInTheirChapter) {
    const MapData data = MakeCatalogue({10, 12});
    EXPECT_EQ(data.levelCount(), 22);
    struct Case {
        const char* name;
        int level;
        int chapterIndex;  // -1: none
    };
    // Chapters of 10 and 12 levels give index 0 levels 1 to 10 and index 1 levels 11 to 22, so the
    // cases sit on both sides of each border.
    const Case cases[] = {
        {"first level", 1, 0}, {"last of chapter 1", 10, 0}, {"first of chapter 2", 11, 1},
        {"last level", 22, 1}, {"past the end", 23, -1},     {"level 0", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const slowshot::Chapter* chapter = data.GetChapter(c.level);
        // For a level outside 1 to 22 the lookup result must map to -1.
        EXPECT_EQ(data.IndexOf(chapter), c.chapterIndex);
        if (chapter) {
            EXPECT_EQ(chapter->id, c.chapterIndex);
        }
    }
    EXPECT_EQ(MapData{}.levelCount(), 0);
    EXPECT_EQ(MapData{}.FirstMap(), nullptr);
}

TEST(MapManagerCatalogueTest, RenumberingNamesEveryLevelAfterItsPlaceAndChapterFolder) {
    MapData data = MakeCatalogue({2, 1}, "Maps/Normal");
    data.chapters[0].maps[0].id = 7;
    data.chapters[0].maps[1].name = "stale";
    data.chapters[1].id = 4;  // the folder follows the chapter's id, not its place
    data.RenumberMaps();
    // Numbering runs on over the chapter border, so the second chapter's only map is 3. The folder
    // number is the chapter id plus one: id 4 gives Chapter5.
    const slowshot::MapReferent expected[] = {
        {"Map 1", 1, false, "Maps/Normal/Chapter1/Map_1"},
        {"Map 2", 2, false, "Maps/Normal/Chapter1/Map_2"},
        {"Map 3", 3, false, "Maps/Normal/Chapter5/Map_3"},
    };
    EXPECT_EQ(data.chapters[0].maps[0], expected[0]);
    EXPECT_EQ(data.chapters[0].maps[1], expected[1]);
    EXPECT_EQ(data.chapters[1].maps[0], expected[2]);

    EXPECT_FALSE(data.OnValidate());  // the switch is off: nothing happens
    data.chapters[0].maps[0].id = 9;
    // The switch works once: OnValidate renumbers, returns true and turns it off again.
    data.reloadPath = true;
    EXPECT_TRUE(data.OnValidate());
    EXPECT_EQ(data.chapters[0].maps[0].id, 1);
    EXPECT_FALSE(data.reloadPath);
}

TEST(MapManagerCatalogueTest, TheAssetFormReadsBackAsWritten) {
    MapData data = MakeCatalogue({2, 3}, "Maps/HeadShot", 2);
    auto parsed = MapData::Parse(data.ToJson().Dump(), "ConfigData/MapData_HeadShot.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->rootPath, "Maps/HeadShot");
    EXPECT_EQ(parsed.value->chapters, data.chapters);
}

TEST(MapManagerCatalogueTest, AStaleFileWithTheSwitchOnIsRenumberedAsItLoads) {
    MapData data = MakeCatalogue({2});
    // The second entry is level 2 by place. The 5 goes into the dumped text, so only renumbering
    // during Parse can bring the 2 back.
    data.chapters[0].maps[1].id = 5;
    data.reloadPath = true;
    engine::ScopedLogCapture log;
    auto parsed = MapData::Parse(data.ToJson().Dump(), "ConfigData/MapData_Normal.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->chapters[0].maps[1].id, 2);
    EXPECT_FALSE(parsed.value->reloadPath);
    EXPECT_TRUE(log.Contains("ConfigData/MapData_Normal.json: reloadPath is set"));
}

TEST(MapManagerCatalogueTest, BadCataloguesAreRefusedNamingFileAndField) {
    const std::string good = R"({"rootPath": "Maps/Normal", "chapters": [{"name": "C1", "icon": "i", "id": 0,
        "maps": [{"name": "Map 1", "id": 1, "isBossMap": false, "path": "Maps/Normal/Chapter1/Map_1"},
                 {"name": "Map 2", "id": 2, "isBossMap": true, "path": "Maps/Normal/Chapter1/Map_2"}]}]})";
    // The unedited text must parse, otherwise a case below could fail for a reason other than its
    // own edit.
    ASSERT_TRUE(MapData::Parse(good, "MapData_Normal.json").ok());
    struct Case {
        const char* name;
        std::string from, to;
        std::string fault;  // part of the error
    };
    // Apart from the first case, each edit leaves valid JSON, so it is the field check that must
    // fail. The boss flag edit lands on Map 2 because Map 1 holds false, and a repeated id is
    // reported at the later entry, maps[1].
    const Case cases[] = {
        {"not JSON", "{", "[", "is not valid JSON"},
        {"no root path", R"("rootPath": "Maps/Normal",)", "", "field 'rootPath'"},
        {"chapters not a list", R"("chapters": [)", R"("chapters": 5, "old": [)", "chapters"},
        {"level id as text", R"("id": 2,)", R"("id": "2",)", "chapters[0].maps[1].id"},
        {"boss flag as a number", R"("isBossMap": true)", R"("isBossMap": 1)",
         "chapters[0].maps[1].isBossMap"},
        {"missing path", R"(, "path": "Maps/Normal/Chapter1/Map_2")", "", "chapters[0].maps[1].path"},
        {"level 0", R"("id": 2,)", R"("id": 0,)", "chapters[0].maps[1].id"},
        {"a level listed twice", R"("id": 2,)", R"("id": 1,)", "chapters[0].maps[1].id"},
        {"a path leaving the assets", "Maps/Normal/Chapter1/Map_2", "../../etc/passwd",
         "chapters[0].maps[1].path"},
        {"an absolute path", "Maps/Normal/Chapter1/Map_2", "/tmp/Map_2", "chapters[0].maps[1].path"},
        {"negative chapter id", R"("id": 0,)", R"("id": -1,)", "chapters[0].id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        const auto at = text.find(c.from);
        // If the sample text changes and an edit no longer matches, the case stops here instead of
        // parsing unedited text.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        auto parsed = MapData::Parse(text, "MapData_Normal.json");
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find("MapData_Normal.json"), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(c.fault), std::string::npos) << parsed.error;
    }
}

TEST(MapManagerCatalogueTest, AMissingFileIsAnErrorNamingIt) {
    auto loaded = MapData::Load("ConfigData/NoSuchMapData");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("NoSuchMapData"), std::string::npos) << loaded.error;
}

}  // namespace
