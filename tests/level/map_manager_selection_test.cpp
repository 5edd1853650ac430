// A level chosen outside the player's progress: the registry plays it, and the attempt's record
// never moves the saved progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_manager_test_support.h"
#include "meta/level_selection.h"
#include "meta/level_statistic.h"
#include "meta/user_utils.h"

namespace {

using level_test::MakeCatalogue;
using slowshot::GameMode;
using slowshot::LevelSelection;

/// The profile on level 3 of 5 (levels 1 and 2 complete); maps with three checkpoints (total 4).
class MapManagerSelectionTest : public level_test::RegistryTest {
protected:
    MapManagerSelectionTest() {
        maps->mapdata = MakeCatalogue({5});
        maps->headShotMapData = MakeCatalogue({5}, "Maps/HeadShot");
        WriteMaps(maps->mapdata, 3);
        WriteMaps(maps->headShotMapData, 3);
        PutProfileAt(3);
    }
    ~MapManagerSelectionTest() override { LevelSelection::Clear(); }

    /// The active mode's records as stored on the device by the last save.
    slowshot::User::Sessions Saved() {
        auto stored = slowshot::UserUtils::ReadProfileFromDevice();
        if (!stored) return {};
        return assistant->gameMode == GameMode::Head_Shot ? stored->sessionsHeadShot : stored->sessionsNormal;
    }
    static bool SameRecords(const slowshot::User::Sessions& a, const slowshot::User::Sessions& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.first == y.first && x.second.failedCount == y.second.failedCount &&
                   x.second.current_checkpoint == y.second.current_checkpoint &&
                   x.second.total_checkpoint == y.second.total_checkpoint;
        });
    }
    /// Passes checkpoint 2 and loses there, as the lose sequence records it.
    void LoseAtCheckpoint2() {
        maps->UpdateLevelStatistic(2);
        maps->UpdateLevelStatistic();
    }
};

TEST_F(MapManagerSelectionTest, AChosenLevelAheadIsPlayedAndItsRecordKeptApart) {
    const auto before = user().sessions();
    LevelSelection::Choose(GameMode::Normal, 5);
    maps->Init();
    ASSERT_NE(maps->currentMap(), nullptr);
    EXPECT_EQ(maps->currentMap()->id, 5);
    EXPECT_EQ(scene->services->user().level(), 5);

    LoseAtCheckpoint2();
    EXPECT_TRUE(SameRecords(user().sessions(), before));
    EXPECT_EQ(user().level(), 3);
    EXPECT_EQ(LevelSelection::record().failedCount, 1);
    // The revive point and the failure count of the attempt come from the record kept apart.
    EXPECT_EQ(scene->services->user().GetCheckPoint(), 2);
    EXPECT_EQ(scene->services->user().FailedCount(5), 1);

    maps->SetCurrentCheckpoint(maps->total_checkpoint());  // a win completes only the record apart
    maps->UpdateLevelStatistic();
    EXPECT_EQ(user().level(), 3);
    EXPECT_EQ(Saved().count(5), 0u);
}

TEST_F(MapManagerSelectionTest, ALostReplayOfAFinishedLevelDoesNotReopenIt) {
    LevelSelection::Choose(GameMode::Normal, 2);
    maps->Init();
    LoseAtCheckpoint2();
    EXPECT_EQ(user().level(), 3);
    EXPECT_TRUE(user().sessions()[2].complete());
    EXPECT_EQ(user().sessions()[2].failedCount, 0);
}

TEST_F(MapManagerSelectionTest, ChoosingThePlayersOwnLevelRecordsAsUsual) {
    LevelSelection::Choose(GameMode::Normal, 3);
    maps->Init();
    LoseAtCheckpoint2();
    ASSERT_EQ(Saved().count(3), 1u);
    EXPECT_EQ(Saved()[3].current_checkpoint, 2);
    EXPECT_EQ(Saved()[3].failedCount, 1);
    EXPECT_EQ(LevelSelection::record().failedCount, 0);
    EXPECT_EQ(scene->services->user().GetCheckPoint(), 2);
}

TEST_F(MapManagerSelectionTest, AChoiceForTheOtherModeLeavesTheActiveOneAlone) {
    LevelSelection::Choose(GameMode::Head_Shot, 5);
    maps->Init();
    EXPECT_EQ(maps->currentMap()->id, 3);
    EXPECT_EQ(scene->services->user().level(), 3);
    // The first game scene takes its mode from the current user's view: the chosen one.
    EXPECT_EQ(scene->services->user().gameMode(), GameMode::Head_Shot);
    LoseAtCheckpoint2();
    EXPECT_EQ(Saved()[3].failedCount, 1);
}

TEST_F(MapManagerSelectionTest, ChoosingOnlyAModePlaysThePlayersLevelOfIt) {
    LevelSelection::ChooseMode(GameMode::Head_Shot);
    SetMode(GameMode::Head_Shot);
    EXPECT_EQ(scene->services->user().gameMode(), GameMode::Head_Shot);
    maps->Init();
    EXPECT_EQ(maps->currentMap()->file, "Maps/HeadShot/Chapter1/Map_1.json");  // Head_Shot is at its level 1
}

TEST_F(MapManagerSelectionTest, EveryChoiceStartsAFreshRecord) {
    LevelSelection::Choose(GameMode::Normal, 5);
    maps->Init();
    LoseAtCheckpoint2();
    LevelSelection::Choose(GameMode::Normal, 5);
    EXPECT_EQ(LevelSelection::record().failedCount, 0);
    EXPECT_EQ(scene->services->user().GetCheckPoint(), 0);
}

}  // namespace
