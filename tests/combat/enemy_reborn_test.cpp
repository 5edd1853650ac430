// Enemies and the revive at a checkpoint: who stands up again, what is taken back, and the count of
// enemies on screen that ends the player's slow motion.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/interface_handle.h"
#include "enemy_fixtures.h"

namespace combat_test {
namespace {

using EnemyID = slowshot::Enemy::EnemyID;

/// The level the game manager revives on: its revive point is whatever the test says.
class FakeLevel : public engine::Component, public slowshot::IMapManagerSeam, public slowshot::IMapSeam {
public:
    engine::Vec3 startPos() const override { return {}; }
    engine::Vec3 endPos() const override { return {100.0f, 0.0f, 0.0f}; }
    bool isBossMap() const override { return false; }
    slowshot::UpdateMonoBeha* boss() const override { return nullptr; }
    void ResetMap() override {}
    // The point is the same for either flag, so a test controls it through revivePoint alone.
    engine::Vec3 GetCheckPointPos(bool) override { return revivePoint; }
    void Init() override {}
    int levelCount() const override { return 1; }
    // The one component serves as both the map manager and its current map, so whatever the game
    // manager asks of either ends at the same object.
    slowshot::IMapSeam* current() override { return this; }
    int current_checkpoint() const override { return 1; }
    int total_checkpoint() const override { return 2; }
    int GetIDChapterCurrent() const override { return 1; }
    void UpdateLevelStatistic() override {}

    engine::Vec3 revivePoint;
};

// Puts a FakeLevel behind the game manager so that a test can choose where OnRevive takes place.
// The level belongs to its game object in the scene; the fixture keeps only a plain pointer to
// move the revive point.
class EnemyRebornTest : public EnemyTest {
protected:
    EnemyRebornTest() {
        level = &engine::GameObject::Create("Level").AddComponent<FakeLevel>();
        gm->mapManager = slowshot::InterfaceHandle<slowshot::IMapManagerSeam>(*level);
    }
    // The point has to be written first, because OnRevive works from the level as it stands at the
    // call.
    void Revive(float x) {
        level->revivePoint = {x, 0.0f, 0.0f};
        gm->OnRevive();
    }
    // Kills by a real hit 0.2 above the enemy's position, not by SetDie, so the kill is counted
    // the way a shot's would be. The ASSERT ends only this helper: a caller goes on even when the
    // enemy survived.
    void Kill(Enemy& e) {
        slowshot::AttackParams hit = Hit(e.transform().position().xy() + engine::Vec2{0.0f, 0.2f});
        e.Contact(hit);
        ASSERT_TRUE(e.isDie());
    }
    /// Running again after the revive, as the tap to play does.
    void RunAgain() {
        gm->ChangeState(slowshot::GameManager::GameState::Running);
        Step();
    }

    FakeLevel* level = nullptr;
};

TEST_F(EnemyRebornTest, KillsAndMissionsAheadOfAndBehindTheRevivePoint) {
    struct Case {
        const char* name;
        EnemyID kind;
        float x;
        bool killed;
        int revives;  // in a row, before the enemy is home
        bool aliveAfter;
        int killsAfter;
    };
    const Case cases[] = {
        {"killed ahead: stands up, its kill taken back", EnemyID::Ground, 3.0f, true, 1, true, 0},
        {"killed at the revive point: restored", EnemyID::Ground, 0.0f, true, 1, true, 0},
        {"killed behind: stays dead and counted", EnemyID::Ground, -3.0f, true, 1, false, 1},
        {"alive ahead: set up again, nothing taken back", EnemyID::Ground, 3.0f, false, 1, true, 0},
        {"revived twice while it glides home: taken back once", EnemyID::Ground, 3.0f, true, 2, true, 0},
        {"a flyer's flying kill is taken back too", EnemyID::Flying, 3.0f, true, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game manager, one quest log and one effect log, so the totals of the
        // case before must go or the counts below would add up.
        gm->SetKilledEnemyCount(0);
        quests.quests.clear();
        enemyFx.calls.clear();
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        Enemy& e = MakeEnemy(config, {c.x, 0.0f});
        // Taken before the hit and the revives, as the place the enemy must have returned to.
        const engine::Vec3 start = e.transform().position();
        if (c.killed) Kill(e);
        // With two revives the second comes 10 frames after the first, while the enemy is still on
        // its way back. The 80 frames after the loop then give it time to arrive before anything
        // is checked.
        for (int i = 0; i < c.revives; ++i) {
            Revive(0.0f);
            Step(10);
        }
        Step(80);

        EXPECT_EQ(e.isDie(), !c.aliveAfter);
        EXPECT_EQ(gm->killedEnemyCount(), c.killsAfter);
        EXPECT_EQ(quests.Total(slowshot::kKillEnemiesQuest), c.killsAfter);
        // Only a flyer's kill can show up in the flying quest, so a ground enemy left dead counts
        // 1 in the general quest and 0 here.
        const int fly = c.kind == EnemyID::Flying ? c.killsAfter : 0;
        EXPECT_EQ(quests.Total(slowshot::kKillFlyEnemiesQuest), fly);
        const bool stoodUp = c.killed && c.aliveAfter;
        // The effect marks a dead enemy standing up. One that was alive all along plays none, one
        // behind the point plays none, and two revives in a row still play one.
        EXPECT_EQ(std::count(enemyFx.calls.begin(), enemyFx.calls.end(), "enemy reborn"), stoodUp ? 1 : 0);
        if (c.aliveAfter) {
            EXPECT_NEAR(e.transform().position().x, start.x, 1e-3f) << "back at its start";
            EXPECT_FALSE(e.isFire);
            EXPECT_EQ(e._delayFire, e.delayFire) << "the gate starts again";
        }
        // Destruction waits for the end of the frame, hence the Step. Without it this enemy would
        // still be in the scene when the next case revives.
        engine::Destroy(e.gameObject());
        Step();
        RunAgain();
    }
}

TEST_F(EnemyRebornTest, TheScreenCountStartsAfreshWithTheRevive) {
    Enemy& a = MakeEnemy({}, {2.0f, 0.0f});
    Enemy& b = MakeEnemy({}, {4.0f, 0.0f});
    // Far outside the view at x = 40, so it never adds itself to the count that the two enemies at
    // 2 and 4 make up.
    Enemy& unseen = MakeEnemy({}, {40.0f, 0.0f});
    Step(5);
    EXPECT_EQ(gm->enemyScreenCount(), 2) << "each counts itself once";
    unseen.SetDie();
    EXPECT_EQ(gm->enemyScreenCount(), 2) << "an enemy never seen takes nothing off";

    Kill(a);
    EXPECT_EQ(gm->enemyScreenCount(), 1);
    Revive(0.0f);
    // The count drops to 0 although b is alive and in view. Had the revive kept b's 1, the two
    // enemies counting themselves again would give 3, and the two kills at the end would leave 1
    // and never end the slow motion.
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    Step(80);  // a is home again; both see the player again
    EXPECT_FALSE(a.isDie());
    EXPECT_EQ(gm->enemyScreenCount(), 2);

    RunAgain();
    SetAiming(true);
    // Slow motion must be on here, or the last check would pass without anything having ended it.
    ASSERT_TRUE(player->isSlow());
    Kill(a);
    EXPECT_TRUE(player->isSlow()) << "b is still there";
    Kill(b);
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    EXPECT_FALSE(player->isSlow()) << "the last enemy of the revived stretch ends the slow motion";
}

}  // namespace
}  // namespace combat_test
