/*
 * Checks the flight that brings a dead player back: first the curve and its duration as plain
 * functions of two points, then the same flight made by a player in the fixture's scene. In the
 * scene the order matters: a hit kills the player, IReborn starts the flight, and fixture steps of
 * 1/64 s carry it to the end, where life, ammunition and game state are checked.
 */
#include <gtest/gtest.h>

#include "combat/attack_params.h"
#include "combat/player_reborn_path.h"
#include "player_fixtures.h"

namespace combat_test {
namespace {

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(PlayerRebornPath, ControlPointsTable) {
    struct Case {
        const char* name;
        engine::Vec3 from, to;
        std::vector<engine::Vec3> points;
        float seconds;
    };
    // Seven points make two cubic segments joined at the fourth. That joint lies 70% of the way
    // along x, at height 3: from 10 to 0 it is x 3, from 0 to 20 it is x 14.
    const Case cases[] = {
        {"back to a checkpoint behind",
         {10, 0, 0},
         {0, 0, 0},
         {{10, 0, 0}, {10, 1, 0}, {4, 3, 0}, {3, 3, 0}, {2, 3, 0}, {0, 1, 0}, {0, 0, 0}},
         1.0f},
        {"forward (a boss map's start ahead), depth of the start kept",
         {0, 2, 5},
         {20, 0, 0},
         {{0, 2, 5}, {0, 3, 5}, {13, 3, 5}, {14, 3, 5}, {15, 3, 5}, {20, 1, 0}, {20, 0, 0}},
         std::sqrt(400.0f + 4.0f + 25.0f) / 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::BezierPath path = slowshot::PlayerRebornPath(c.from, c.to);
        ASSERT_EQ(path.points().size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(path.points()[i], c.points[i]);
        EXPECT_FLOAT_EQ(slowshot::PlayerRebornSeconds(c.from, c.to), c.seconds);
    }
}

TEST_F(PlayerTest, RebornFliesBackAndStartsAgain) {
    StartRunning();
    player->transform().SetPosition({10, 0, 0});
    slowshot::AttackParams hit;
    hit.damage = 1;
    player->Contact(hit);
    ASSERT_TRUE(player->isDie());
    bowGun->SetCapacity(0);
    // Emptied so that the last call read below comes from after the death.
    hud.calls.clear();

    player->IReborn({0, 0, 0});
    ASSERT_TRUE(player->isFlying());
    Step(32);  // half the 1 s flight: over the first segment, above the ground
    EXPECT_GT(player->transform().position().y, 0.5f);
    EXPECT_TRUE(player->isDie());
    // 32 + 40 steps make 72/64 = 1.125 s, past the end of the 1 s flight.
    Step(40);
    EXPECT_FALSE(player->isFlying());
    ExpectNear(player->transform().position(), {0, 0, 0});
    EXPECT_FALSE(player->isDie());
    EXPECT_EQ(bowGun->Capacity(), 3);
    EXPECT_EQ(hud.calls.back(), "reload 3");
    EXPECT_EQ(fx.Count("player reborn"), 1);
    EXPECT_EQ(gm->State(), slowshot::GameManager::GameState::Start);
}

TEST_F(PlayerTest, RebornFilterLeavesAPlayerBehindTheRevivePoint) {
    StartRunning();
    player->transform().SetPosition({-5, 0, 0});
    player->IReborn({0, 0, 0});
    EXPECT_FALSE(player->isFlying());
}

}  // namespace
}  // namespace combat_test
