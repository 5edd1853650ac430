/*
 * Loads both shipped catalogues through the real loader and then every map they list, checking
 * that catalogue and map files agree on level id and boss flag. It depends on the asset files, so
 * a content change alone can make it fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/map_data.h"
#include "level/map_loader.h"
#include "level/map_manager.h"

namespace {

using slowshot::MapData;
using slowshot::MapManager;

// The shipped catalogues, read from the game's assets folder.
TEST(MapManagerContentTest, EveryShippedCatalogueLoadsNumberedAndPointsAtLoadableMaps) {
    struct Case {
        const char* name;
        std::string_view path;
        const char* root;
    };
    const Case cases[] = {
        {"Normal", MapManager::kNormalMapDataPath, "Maps/Normal"},
        {"Head_Shot", MapManager::kHeadShotMapDataPath, "Maps/HeadShot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = MapData::Load(c.path);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        const MapData& data = *loaded.value;
        EXPECT_EQ(data.rootPath, c.root);
        EXPECT_FALSE(data.reloadPath);
        EXPECT_GT(data.levelCount(), 0);
        // RenumberMaps edits in place, so it runs on a copy. If the copy then differs from the
        // loaded data, some id, name or path in the file is out of step with its place.
        MapData renumbered = data;
        renumbered.RenumberMaps();
        EXPECT_EQ(renumbered.chapters, data.chapters) << "the catalogue is not in renumbered form";
        for (const auto& chapter : data.chapters)
            for (const auto& referent : chapter.maps) {
                SCOPED_TRACE(referent.path);
                auto map = slowshot::LoadMapDef(referent.path);
                ASSERT_TRUE(map.ok()) << map.error;
                EXPECT_EQ(map.value->id, referent.id);
                EXPECT_EQ(map.value->isBossMap, referent.isBossMap);
            }
    }
}

}  // namespace
