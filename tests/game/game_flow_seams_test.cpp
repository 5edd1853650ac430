/*
 * Checks that the user seam of the game flow reads from and writes to the profile installed as the
 * main user.
 */
#include <gtest/gtest.h>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/game_flow_seams.h"
#include "meta/current_user.h"
#include "support/engine_fixture.h"

namespace {

using slowshot::CurrentUser;
using slowshot::GameFlowSeams;

class GameFlowSeamsTest : public testing_support::EngineTest {
protected:
    // The preference store and the seams are static, so they are renewed for each test.
    GameFlowSeamsTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameFlowSeams::Reset();
    }
    // The main profile is static too and would otherwise reach the next test.
    ~GameFlowSeamsTest() override { CurrentUser::SetMain(nullptr); }
};

TEST_F(GameFlowSeamsTest, GameFlowReadsTheLiveProfileOnceThereIsOne) {
    // Levels 1 and 2 complete, level 3 reached its checkpoint 2.
    auto user = CurrentUser::CreateDefault();
    // Reaching 3 of 3 checkpoints completes a level. Level 3 stops at 2 of 4, so it is the current
    // one.
    for (int level = 1; level <= 2; ++level)
        user->UpdateLevelStatistic(level, [](slowshot::LevelStatistic& r) {
            r.current_checkpoint = 3;
            r.total_checkpoint = 3;
        });
    user->UpdateLevelStatistic(3, [](slowshot::LevelStatistic& r) {
        r.current_checkpoint = 2;
        r.total_checkpoint = 4;
        r.failedCount = 1;
    });
    CurrentUser::SetMain(std::move(user));

    EXPECT_EQ(GameFlowSeams::user().level(), 3);
    EXPECT_EQ(GameFlowSeams::user().GetCheckPoint(), 2);
    EXPECT_EQ(GameFlowSeams::user().FailedCount(3), 1);
    // Writing through the seam and reading from the profile shows that the seam works on no copy.
    GameFlowSeams::user().SetItem(slowshot::ItemID::GEM, 42);
    EXPECT_EQ((*CurrentUser::main())[slowshot::ItemID::GEM], 42);
}

}  // namespace
