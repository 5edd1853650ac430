/*
 * Drives the registry through Init and OnUpdate against small catalogues and map files written for
 * each test. Init picks the catalogue of the active mode, takes the level from the player's
 * profile, loads and starts its map, and falls back to another map when that fails. The catalogue,
 * the map files, the profile and the mode must therefore be in place before Init is called. Later
 * tests cover replacing a map, pausing, and passing camera settings on to the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "level/camera_manager.h"
#include "level/map.h"
#include "map_manager_test_support.h"

namespace {

using level_test::MakeCatalogue;
using level_test::TinyMap;
using slowshot::GameMode;
using slowshot::Map;

class MapManagerLoadTest : public level_test::RegistryTest {};

TEST_F(MapManagerLoadTest, InitLoadsAndStartsTheCurrentLevelsMap) {
    // Chapter sizes 2 and 3 put levels 1 and 2 in the first chapter and 3 to 5 in the second, so
    // level 4 lies in folder Chapter2 and has the zero-based chapter index 1.
    maps->mapdata = MakeCatalogue({2, 3});
    WriteMaps(maps->mapdata, 3);
    PutProfileAt(4);
    maps->Init();
    Map* map = maps->currentMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, 4);
    EXPECT_EQ(map->file, "Maps/Test/Chapter2/Map_4.json");
    EXPECT_TRUE(maps->isInit);
    EXPECT_TRUE(map->isInit());
    EXPECT_FLOAT_EQ(map->speed(), maps->speed);
    EXPECT_EQ(maps->current_checkpoint(), 0);
    EXPECT_EQ(maps->total_checkpoint(), 4);  // three checkpoints and the end
    EXPECT_FALSE(maps->paused());
    EXPECT_EQ(maps->GetIDChapterCurrent(), 1);

    map->OnCheckPointPassed(2);  // the map reports its checkpoints to the registry
    EXPECT_EQ(maps->current_checkpoint(), 2);
}

TEST_F(MapManagerLoadTest, APlayerPastTheLastLevelPlaysTheLastMapAgain) {
    // 10 + 12 gives 22 levels, so level 25 is past the end and map 22 is played, while the
    // recorded level stays 25.
    maps->mapdata = MakeCatalogue({10, 12});
    WriteMaps(maps->mapdata);
    PutProfileAt(25);
    maps->Init();
    ASSERT_NE(maps->currentMap(), nullptr);
    EXPECT_EQ(maps->currentMap()->id, 22);
    EXPECT_EQ(maps->recordLevel(), 25);
    EXPECT_EQ(maps->GetIDChapterCurrent(), 0);  // no chapter holds level 25
}

TEST_F(MapManagerLoadTest, ALevelWithoutALoadableMapFallsBackToTheFirstMap) {
    struct Case {
        const char* name;
        int level;
        const char* reason;  // part of the logged content error
    };
    const Case cases[] = {
        {"ids with a gap", 3, "no chapter holds level 3"},
        {"a missing template", 2, "Maps/Test/Chapter1/Map_2"},
        {"a broken template", 4, "Maps/Test/Chapter1/Map_4"},
    };
    // Each pass writes the whole set of maps again, which also restores the files that the pass
    // before removed or overwrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maps->mapdata = MakeCatalogue({5});
        // Removing index 2 takes out level 3, so the list has four entries but its ids still reach
        // 5. Lookup has to go by id, not by position.
        maps->mapdata.chapters[0].maps.erase(maps->mapdata.chapters[0].maps.begin() + 2);  // 1, 2, 4, 5
        WriteMaps(maps->mapdata);
        // This must come after WriteMaps, which would otherwise put a good template back over the
        // broken one.
        WriteAsset("Maps/Test/Chapter1/Map_4",
                   engine::JsonValue::MakeObject({{"id", 4}, {"segments", "not a list"}}));
        std::filesystem::remove(std::filesystem::path(engine::Assets::Root()) /
                                "Maps/Test/Chapter1/Map_2.json");
        PutProfileAt(c.level);

        engine::ScopedLogCapture log;
        maps->Init();
        ASSERT_NE(maps->currentMap(), nullptr);
        EXPECT_EQ(maps->currentMap()->id, 1);
        EXPECT_TRUE(maps->isInit);
        EXPECT_TRUE(log.Contains("no loadable map for level " + std::to_string(c.level)));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("loading level 1 instead"));
        EXPECT_EQ(maps->recordLevel(), c.level);  // the player's progress is still recorded where it is
    }
}

TEST_F(MapManagerLoadTest, WithNothingToLoadTheRegistryStaysIdle) {
    struct Case {
        const char* name;
        int catalogueSize;  // 0: an empty catalogue; no map file is written in any case
        int level;
        const char* says;
    };
    // The fallback to the first map helps only if the wanted level is another one. Level 2 of 3
    // fails and then level 1 fails as well, while a wanted level 1 already is the first map, so
    // there is nothing else to try.
    const Case cases[] = {
        {"empty catalogue", 0, 2, "there is no other map to load instead"},
        {"first map missing too", 3, 2, "the first map does not load either"},
        {"the first map itself missing", 3, 1, "there is no other map to load instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maps->mapdata =
            c.catalogueSize == 0 ? slowshot::MapData{} : MakeCatalogue({c.catalogueSize}, "Maps/Nowhere");
        PutProfileAt(c.level);
        engine::ScopedLogCapture log;
        maps->Init();
        EXPECT_EQ(maps->currentMap(), nullptr);
        EXPECT_EQ(maps->current(), nullptr);
        EXPECT_FALSE(maps->isInit);
        EXPECT_TRUE(log.Contains("no loadable map for level " + std::to_string(c.level)));
        EXPECT_TRUE(log.Contains(c.says));
        maps->OnUpdate();  // nothing to advance, and no crash
    }
}

TEST_F(MapManagerLoadTest, LoadingAgainTakesTheOldMapOutAtOnce) {
    maps->mapdata = MakeCatalogue({2});
    WriteMaps(maps->mapdata);
    maps->Init();
    Map* first = maps->currentMap();
    ASSERT_NE(first, nullptr);
    // The handle can tell whether the map still exists, which the raw pointer cannot. It has to be
    // taken while the map is alive.
    engine::Handle<Map> old(first);
    maps->Init();
    // The old map is not destroyed until Step, so the new one cannot reuse its address and
    // comparing pointers is reliable.
    EXPECT_NE(maps->currentMap(), first);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->gameObject().activeSelf());  // out of play now, destroyed at the end of the frame
    Step();
    EXPECT_FALSE(old);
}

TEST_F(MapManagerLoadTest, TheMapAdvancesOnlyWhileInitialisedAndNotPaused) {
    maps->mapdata = MakeCatalogue({1});
    WriteMaps(maps->mapdata);
    // Sets a frame time of 0.1, so one update has to move the map by speed * 0.1 along x.
    Input(0.1f);
    maps->OnUpdate();  // before Init: nothing to do
    maps->Init();
    Map* map = maps->currentMap();
    ASSERT_NE(map, nullptr);
    const float startX = map->currentPos().x;
    maps->OnUpdate();
    const float movedX = map->currentPos().x;
    EXPECT_NEAR(movedX - startX, maps->speed * 0.1f, 1e-3f);

    maps->Pause(true);
    maps->OnUpdate();
    // The position must match exactly: a paused update adds no distance at all.
    EXPECT_FLOAT_EQ(map->currentPos().x, movedX);
    maps->Pause(false);
    maps->OnUpdate();
    EXPECT_GT(map->currentPos().x, movedX);

    maps->Pause(true);
    maps->Init();  // a new attempt starts unpaused
    EXPECT_FALSE(maps->paused());
}

TEST_F(MapManagerLoadTest, HeadShotLoadsFromItsOwnCatalogue) {
    maps->mapdata = MakeCatalogue({3}, "Maps/Normal");
    maps->headShotMapData = MakeCatalogue({2}, "Maps/HeadShot");
    WriteMaps(maps->mapdata);
    WriteMaps(maps->headShotMapData);
    PutProfileAt(3);  // Normal's records
    SetMode(GameMode::Head_Shot);
    maps->Init();
    ASSERT_NE(maps->currentMap(), nullptr);
    EXPECT_EQ(maps->currentMap()->file, "Maps/HeadShot/Chapter1/Map_1.json");  // Head_Shot is at its level 1
    EXPECT_EQ(maps->levelCount(), 2);
    // Lookup by level follows the active mode too. Level 3 exists in the Normal catalogue, but
    // Head_Shot has only two levels, so it is not found.
    ASSERT_TRUE(maps->GetMap(2));
    EXPECT_EQ(maps->GetMap(2)->file, "Maps/HeadShot/Chapter1/Map_2.json");
    EXPECT_FALSE(maps->GetMap(3));
}

TEST_F(MapManagerLoadTest, TheMapsCameraSettingsReachTheSceneCamera) {
    auto& camObject = engine::GameObject::Create("Main Camera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    auto& rig = camObject.AddComponent<engine::CameraRig>();
    auto& manager = camObject.AddComponent<slowshot::CameraManager>();
    manager.cam = &camera;
    manager.rig = &rig;
    // The scene must know the camera manager before Init, since the settings are passed on while
    // the map loads.
    scene->camera = &manager;
    maps->mapdata = MakeCatalogue({1});
    auto file = TinyMap(1);
    file.Set("camera", engine::JsonValue::MakeObject(
                           {{"size", 6.5}, {"useLeftBoundary", true}, {"leftBoundary", -3.0}}));
    WriteAsset(maps->mapdata.chapters[0].maps[0].path, file);
    maps->Init();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.5f);
    EXPECT_TRUE(rig.UseLeftBoundary);
    EXPECT_FLOAT_EQ(rig.LeftBoundary, -3.0f);
}

}  // namespace
