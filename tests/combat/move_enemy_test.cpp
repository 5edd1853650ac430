// MoveEnemy: the walk along its path, the walk animation by direction and facing, the end, and
// the stop when its enemy dies.

#include <gtest/gtest.h>

#include "combat/move_enemy.h"
#include "enemy_fixtures.h"

namespace combat_test {
namespace {

// Moves an enemy with a mover that lives on an object of its own and reaches the enemy through
// target.
class MoveEnemyTest : public EnemyTest {
protected:
    /// A mover on a straight path from `from` to `to` at 2 units per second.
    slowshot::MoveEnemy& MakeMover(Enemy& e, engine::Vec2 from, engine::Vec2 to) {
        auto& o = engine::GameObject::Create("Mover");
        auto& curve = o.AddComponent<slowshot::PathCurve>(
            engine::BezierPath::Line(engine::Vec3{from, 0}, engine::Vec3{to, 0}));
        auto& follow = o.AddComponent<slowshot::PathFollow>();
        follow.pathCurve = &curve;
        auto& mover = o.AddComponent<slowshot::MoveEnemy>();
        mover.pathFollow = &follow;
        mover.target = &e.gameObject();
        mover.speed = 2.0f;
        mover.trigger = &engine::GameObject::Create("Trigger");
        InScene(mover);
        // One step puts the enemy on the start of the path, before StartMove is called.
        Step();
        return mover;
    }
    std::string Body(const Enemy& e) const {
        return CurrentName(e.skeletonAnimation->state(), Enemy::kTrackBody);
    }
};

TEST_F(MoveEnemyTest, WalksForwardOrBackwardByItsFacing) {
    struct Case {
        const char* name;
        engine::Vec2 to;
        bool flip;
        const char* walk;
    };
    const Case cases[] = {
        {"right, facing right: forward", {6.0f, 0.0f}, false, "walk"},
        {"right, facing left: backward", {6.0f, 0.0f}, true, "walk-back"},
        {"left, facing left: forward", {-2.0f, 0.0f}, true, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.flip = c.flip;
        // Keeps the facing the case asks for, so the walk depends on flip and direction alone.
        config.skipAutoFlip = true;
        Enemy& e = MakeEnemy(config);
        slowshot::MoveEnemy& mover = MakeMover(e, {2.0f, 0.0f}, c.to);
        EXPECT_NEAR(e.transform().position().x, 2.0f, 1e-4f) << "waits at the start";
        Step(16);
        EXPECT_NEAR(e.transform().position().x, 2.0f, 1e-4f) << "until started";
        mover.StartMove();
        EXPECT_FALSE(mover.trigger->activeSelf());
        Step(16);
        // 16 steps at 1/64 s are 0.25 s, which at 2 units per second is 0.5 units; the absolute
        // value covers the leftward path too.
        EXPECT_NEAR(std::fabs(e.transform().position().x - 2.0f), 0.5f, 0.05f);
        EXPECT_EQ(Body(e), c.walk);
        // The 4 unit path takes 2 s, or 128 steps. With 16 + 160 = 176 the mover is well past that
        // and must hold the end point, not overshoot it.
        Step(160);  // past the end
        EXPECT_FALSE(mover.isMoving);
        EXPECT_NEAR(e.transform().position().x, c.to.x, 1e-3f);
        EXPECT_EQ(Body(e), "Idle");
        engine::Destroy(mover.gameObject());
        engine::Destroy(e.gameObject());
        Step();
    }
}

TEST_F(MoveEnemyTest, StopsWhereItsEnemyDies) {
    Enemy& e = MakeEnemy();
    slowshot::MoveEnemy& mover = MakeMover(e, {2.0f, 0.0f}, {6.0f, 0.0f});
    mover.StartMove();
    Step(16);
    // Aimed at where the enemy has walked to, about x = 2.5, not at where it started.
    slowshot::AttackParams hit = Hit(e.transform().position().xy() + engine::Vec2{0.0f, 0.2f});
    e.Contact(hit);
    ASSERT_TRUE(e.isDie());
    const float x = e.transform().position().x;
    // 32 more steps would carry a living enemy 1 unit on, and about 3.5 units of path remain, so
    // standing still can only come from the death.
    Step(32);
    EXPECT_FLOAT_EQ(e.transform().position().x, x);
    EXPECT_FALSE(mover.isMoving);
}

}  // namespace
}  // namespace combat_test
