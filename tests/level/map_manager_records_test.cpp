/*
 * Follows what the registry writes to the player's level records, both in the live profile and in
 * the copy stored on the device. UpdateLevelStatistic with a checkpoint number changes only the
 * live record. Without a number it closes the attempt: it saves, and counts a failure unless the
 * current checkpoint has reached the total. Each test calls Init first where it plays a level,
 * because the total comes from the loaded map.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"
#include "map_manager_test_support.h"
#include "meta/level_statistic.h"
#include "meta/user_utils.h"

namespace {

using level_test::MakeCatalogue;
using slowshot::GameMode;
using slowshot::LevelStatistic;

/// The registry on level 3 of a catalogue of 5 whose maps have three checkpoints (total 4).
class MapManagerRecordsTest : public level_test::RegistryTest {
protected:
    MapManagerRecordsTest() {
        maps->mapdata = MakeCatalogue({5});
        maps->headShotMapData = MakeCatalogue({5}, "Maps/HeadShot");
        WriteMaps(maps->mapdata, 3);
        WriteMaps(maps->headShotMapData, 3);
        PutProfileAt(3);
    }

    /// The record of `level` in the active mode as stored on the device (the last save).
    std::optional<LevelStatistic> Saved(int level) {
        // Reads the profile from the device on each call, so changes that exist only in memory do
        // not show up here.
        auto stored = slowshot::UserUtils::ReadProfileFromDevice();
        const auto& sessions =
            assistant->gameMode == GameMode::Head_Shot ? stored->sessionsHeadShot : stored->sessionsNormal;
        auto it = sessions.find(level);
        // An empty result means that the last save held no record for this level.
        if (it == sessions.end()) return std::nullopt;
        return it->second;
    }
    // Indexing adds a default record if the level has none, so use this only once a record is
    // expected to exist.
    LevelStatistic& Live(int level) { return user().sessions()[level]; }
};

TEST_F(MapManagerRecordsTest, ALossKeepsTheCheckpointAndCountsAFailureThenAWinCompletes) {
    maps->Init();
    ASSERT_EQ(maps->total_checkpoint(), 4);
    maps->UpdateLevelStatistic(2);
    // Checkpoint 2 of 4 is short of the total, so this call counts as a loss and the player stays
    // on level 3.
    maps->UpdateLevelStatistic();  // the lose sequence
    ASSERT_TRUE(Saved(3));
    EXPECT_EQ(Saved(3)->current_checkpoint, 2);
    EXPECT_EQ(Saved(3)->total_checkpoint, 4);
    EXPECT_EQ(Saved(3)->failedCount, 1);
    EXPECT_EQ(user().level(), 3);
    EXPECT_EQ(user().GetCheckPoint(), 2);  // the revive point

    // The checkpoint must be set before the update: 4 of 4 makes the record complete, so no
    // failure is added and the player's level moves from 3 to 4.
    maps->SetCurrentCheckpoint(maps->total_checkpoint());  // the win screen
    maps->UpdateLevelStatistic();
    EXPECT_EQ(Saved(3)->current_checkpoint, 4);
    EXPECT_EQ(Saved(3)->total_checkpoint, 4);
    EXPECT_EQ(Saved(3)->failedCount, 1);
    EXPECT_EQ(user().level(), 4);
}

TEST_F(MapManagerRecordsTest, APassedCheckpointIsRecordedAndShownButNotSaved) {
    maps->Init();
    // This captures the engine's log text, while the fixture's own log counts the calls made to
    // the HUD.
    engine::ScopedLogCapture lines;
    maps->UpdateLevelStatistic(1);
    EXPECT_EQ(maps->current_checkpoint(), 1);
    EXPECT_EQ(Live(3).current_checkpoint, 1);
    EXPECT_EQ(Live(3).total_checkpoint, 4);
    EXPECT_EQ(Live(3).failedCount, 0);
    EXPECT_EQ(log.Count("hud OnUpdateLevelProgress"), 1);
    EXPECT_TRUE(lines.Contains("di qua checkpoint"));
    EXPECT_FALSE(Saved(3));  // the next save (a loss, a win) carries it
}

TEST_F(MapManagerRecordsTest, SkippingCompletesTheLevelAndCountsAFailure) {
    maps->Init();
    // Starts from a lost attempt at 2 of 4 with three failures. Skipping raises the failures to 4
    // and overwrites the progress with 1 of 1, which counts as complete and unlocks level 4.
    user().UpdateLevelStatistic(3, [](LevelStatistic& s) {
        s.failedCount = 3;
        s.current_checkpoint = 2;
        s.total_checkpoint = 4;
    });
    maps->SkipLevel();
    ASSERT_TRUE(Saved(3));
    EXPECT_EQ(Saved(3)->failedCount, 4);
    EXPECT_EQ(Saved(3)->current_checkpoint, 1);
    EXPECT_EQ(Saved(3)->total_checkpoint, 1);
    EXPECT_EQ(user().level(), 4);
}

TEST_F(MapManagerRecordsTest, AFirstLossCreatesTheRecord) {
    PutProfileAt(5);
    maps->Init();
    maps->UpdateLevelStatistic();  // died before the first checkpoint
    ASSERT_TRUE(Saved(5));
    EXPECT_EQ(Saved(5)->current_checkpoint, 0);
    EXPECT_EQ(Saved(5)->total_checkpoint, 4);
    EXPECT_EQ(Saved(5)->failedCount, 1);
}

TEST_F(MapManagerRecordsTest, HeadShotRecordsStayInHeadShot) {
    SetMode(GameMode::Head_Shot);
    maps->Init();
    maps->UpdateLevelStatistic(1);
    maps->UpdateLevelStatistic();
    EXPECT_EQ(user().sessionsHeadShot[1].failedCount, 1);
    // The count has to be checked before the indexing below, which would itself create a missing
    // record.
    EXPECT_EQ(user().sessionsNormal.count(1), 1u);  // Normal's level 1 record is as UnlockToLevel left it
    EXPECT_TRUE(user().sessionsNormal[1].complete());
    EXPECT_EQ(user().sessionsNormal[1].failedCount, 0);
}

TEST_F(MapManagerRecordsTest, SelectingALevelMakesItCurrentAndReloadsTheGame) {
    // The reload asks for the scene by name, so it is registered here with an empty builder.
    engine->RegisterScene("SampleScene", [](engine::Scene&) {});
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<slowshot::GameManager>();
    scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(gm);
    maps->SelectLevel(5);
    EXPECT_EQ(user().level(), 5);
    EXPECT_EQ(slowshot::UserUtils::ReadProfileFromDevice()->level(), 5);  // written at once
    // The load is only requested at this point; the test never steps the engine to carry it out.
    EXPECT_EQ(engine->pendingSceneLoad(), "SampleScene");
}

}  // namespace
