// When an enemy fires and where its shot goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemy_fixtures.h"

namespace combat_test {
namespace {

class EnemyFireTest : public EnemyTest {
protected:
    /// Enemy bullets made since the last call; they are recalled so that none reaches the player.
    int TakeShots() {
        // EnemyShots returns its own list, so hiding a bullet does not disturb the loop. Hidden
        // bullets are not expected in the next call, which lets a test count new shots alone.
        int n = 0;
        for (slowshot::BaseBullet* b : EnemyShots()) {
            b->OnHide();
            ++n;
        }
        return n;
    }
    // Gives a reference into the catalogue, so a test can change a gun's speed or damage in place.
    // The search covers the last weapon group, where the fixture puts the enemy guns. An unknown
    // id fails the test but still returns the first record, because a reference has to refer to
    // something; the group must not be empty.
    slowshot::GunData& Record(slowshot::ItemID id) {
        for (auto& r : catalogue.weaponGroups.back().weaponDataCollection)
            if (r.id == id) return r;
        ADD_FAILURE() << "no record";
        return catalogue.weaponGroups.back().weaponDataCollection.front();
    }
    static constexpr int kWell = 20;  // frames: well past the 0.1 s cool-down
};

// Each row builds an enemy at x = 40, sweeps it there, moves it into view and sweeps it again.
// With delayFire 1, three sweeps off screen and none on screen give no shot; one of each gives one
// shot, owed to the second sweep alone. A sweep crosses two overlapping zones yet counts once:
// delayFire 2 still holds after a single sweep.
TEST_F(EnemyFireTest, TheFiringGate) {
    struct Case {
        const char* name;
        int delayFire;
        int sweeps;           // over both zones at once, while on screen
        int offScreenSweeps;  // before it comes on screen
        bool locked;
        int shots;
    };
    const Case cases[] = {
        {"delayFire 2 holds after one sweep", 2, 1, 0, false, 0},
        {"delayFire 2 fires after the second", 2, 2, 0, false, 1},
        {"delayFire 0 fires once seen", 0, 0, 0, false, 1},
        {"a locked enemy never fires", 0, 0, 0, true, 0},
        {"sweeps while off screen do not count", 1, 0, 3, false, 0},
        {"one off-screen sweep and one on screen", 1, 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.delayFire = c.delayFire;
        Enemy& e = MakeEnemy(config, {40.0f, 0.0f});
        for (int i = 0; i < c.offScreenSweeps; ++i) Sweep(e);
        e.transform().SetPosition(engine::Vec3{2.0f, 0.0f, 0.0f});
        // Visibility is brought up to date by the frame, so the move has to be followed by a step
        // before sweeps can count.
        Step();
        ASSERT_TRUE(e.IsVisible());
        // Locked before the wait below, while the cool-down still holds the shot back.
        if (c.locked) e.characterTriggers[0]->OnRaycastLock(e.tfHead->transform().position().xy());
        for (int i = 0; i < c.sweeps; ++i) Sweep(e);
        Step(kWell);
        EXPECT_EQ(TakeShots(), c.shots);
        EXPECT_EQ(e.isFire, c.shots > 0);
        Step(kWell);
        EXPECT_EQ(TakeShots(), 0) << "one shot per life";
        engine::Destroy(e.gameObject());
        Step();
    }
}

// Both hanging kinds are swept twice, once while the body slides down and once when it hangs
// still. The first sweep must leave the counter at 1, the second must use it up and bring the
// shot.
TEST_F(EnemyFireTest, AHangingEnemyIsSweptPastOnlyOnceItHangsInPlace) {
    // The aim line can come on just as a body drops in through it: that crossing lasts a frame,
    // and counted as a pass it opened the gate before any shot could reach the enemy.
    struct Case {
        const char* name;
        Enemy::EnemyID kind;
    };
    const Case cases[] = {
        {"spider on its thread", Enemy::EnemyID::Spider},
        {"archer on a rope", Enemy::EnemyID::Rope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        config.delayFire = 1;
        Enemy& e = MakeEnemy(config);
        Step();
        ASSERT_TRUE(e.visible);
        ASSERT_TRUE(e.isDroppingIn()) << "first seen: the body slides down";
        Sweep(e);
        Step(kWell);
        EXPECT_EQ(TakeShots(), 0) << "crossed while dropping in";
        EXPECT_EQ(e._delayFire, 1);

        // The limit of 200 frames turns a drop that does not end into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 200 && e.isDroppingIn(); ++i) Step();
        ASSERT_FALSE(e.isDroppingIn());
        Sweep(e);
        Step(kWell);
        EXPECT_EQ(TakeShots(), 1) << "swept past while it hangs";
        engine::Destroy(e.gameObject());
        Step();
    }
}

TEST_F(EnemyFireTest, TheShotIsHeldForTheCoolDownOnceTheGateOpens) {
    slowshot::EnemyConfig config;
    config.delayFire = 1;
    Enemy& e = MakeEnemy(config);
    // Waits longer than the cool-down before the sweep, so the hold measured next runs from the
    // opening of the gate and not from the enemy's creation.
    Step(kWell);
    Sweep(e);
    Step(6);  // 6/64 s < 0.1 s
    EXPECT_EQ(TakeShots(), 0);
    // Eight frames in all: 8/64 s = 0.125 s, past the 0.1 s.
    Step(2);
    EXPECT_EQ(TakeShots(), 1);
}

// LeadTarget is given the point the shot leaves from. Distance over gun speed is the flight time,
// 5 / 10 = 0.5 s, and the aim is where the path will be by then. A speed of zero or less yields no
// usable time, so the body itself is the target.
TEST_F(EnemyFireTest, TheLeadPointIsThePathPositionAfterTheFlight) {
    struct Case {
        const char* name;
        float speed;
        bool leads;
    };
    const Case cases[] = {
        {"speed 10, 5 away: the path position 0.5 s ahead", 10.0f, true},
        {"a gun of no speed aims at the body", 0.0f, false},
        {"a gun of negative speed aims at the body", -3.0f, false},
    };
    Enemy& e = MakeEnemy();
    Record(kEnemyBow).speed = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(kEnemyBow).speed = c.speed;
        const engine::Vec3 body = player->origin();
        const engine::Vec3 aim = e.LeadTarget(body + engine::Vec3{5.0f, 0.0f, 0.0f});
        // Dividing by a speed of 0 would show up here as an infinite or undefined coordinate.
        ASSERT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y));
        const engine::Vec3 expected = c.leads ? map->NextPos(0.5f) : body;
        EXPECT_NEAR(aim.x, expected.x, 1e-4f);
        EXPECT_NEAR(aim.y, expected.y, 1e-4f);
    }
    // The loop compares LeadTarget with NextPos, so NextPos is checked against plain numbers: -5 +
    // 0.5 * 4 = -3.
    EXPECT_NEAR(map->NextPos(0.5f).x, -5.0f + 0.5f * kMapSpeed, 1e-3f) << "the path runs from x = -5";
}

TEST_F(EnemyFireTest, ANormalShotLeavesTheMuzzleTowardsTheLeadPoint) {
    slowshot::EnemyConfig config;
    config.delayFire = 0;
    Enemy& e = MakeEnemy(config);
    // Stops in the frame the bullet appears, when its position still tells where it started. The
    // frame limit ends the loop if no shot comes.
    for (int i = 0; i < kWell && EnemyShots().empty(); ++i) Step();  // caught before it flies
    const auto shots = EnemyShots();
    ASSERT_EQ(shots.size(), 1u);
    slowshot::BaseBullet& shot = *shots.front();
    const engine::Vec2 from = shot.transform().position().xy();
    EXPECT_LT(engine::Vec2::Distance(from, e.FindBoneWorldPosition("bullet")->xy()), 0.2f)
        << "from the muzzle";
    // The lead is worked out again from the bullet's own position, and the bullet's up axis must
    // point along it.
    const engine::Vec2 along = (e.LeadTarget(shot.transform().position()).xy() - from).Normalized();
    EXPECT_NEAR(shot.transform().up().x, along.x, 1e-3f);
    EXPECT_NEAR(shot.transform().up().y, along.y, 1e-3f);
    EXPECT_EQ(std::count(audio.sounds.begin(), audio.sounds.end(), "Enemy_Ban_Cung"), 1);
    TakeShots();
}

TEST_F(EnemyFireTest, ALightningShotStrikesThePlayersBodyCentre) {
    Record(kStaff).damage = 0;  // the strike is only looked at
    slowshot::EnemyConfig config;
    config.delayFire = 0;
    config.fireType = Enemy::EFireType::Lightning;
    // Has to be named: MakeEnemy replaces an empty gun with the bow, whatever the fire type.
    config.gun = kStaff;
    MakeEnemy(config);
    for (int i = 0; i < kWell && EnemyShots().empty(); ++i) Step();  // caught before it flies
    const auto shots = EnemyShots();
    ASSERT_EQ(shots.size(), 1u);
    // Unlike an arrow, the strike appears on the target itself, so neither the muzzle nor a lead
    // point matters.
    EXPECT_NEAR(shots.front()->transform().position().x, player->origin().x, 1e-4f);
    EXPECT_NEAR(shots.front()->transform().position().y, player->origin().y, 1e-4f);
    EXPECT_EQ(std::count(audio.sounds.begin(), audio.sounds.end(), "Enemy_Set_Danh"), 1);
    TakeShots();
}

TEST_F(EnemyFireTest, AStrikeHitsThePlayerFromAboveHalfwayAndADamagelessOneNever) {
    // Zero goes first because the strike with damage 5 kills the player, who is not revived
    // between the passes.
    for (int damage : {0, 5}) {
        SCOPED_TRACE(damage);
        const auto* tmpl = library->Find("Bullets/EnemyLightning");
        ASSERT_NE(tmpl, nullptr);
        auto* bolt = dynamic_cast<slowshot::BulletLightningBoss*>(scene->pools->New(*tmpl));
        ASSERT_NE(bolt, nullptr);
        bolt->SetScene(scene);
        bolt->Init(player->origin(), {}, damage, 0.0f, {});
        EXPECT_GT(bolt->lightningBoltScript()->boltCount(), 0u);
        // 8/64 s = 0.125 s into the strike; the 64 frames that follow bring it to 1.125 s, beyond
        // the halfway point.
        Step(8);
        EXPECT_FALSE(player->isDie()) << "not before halfway through the strike";
        Step(64);
        EXPECT_EQ(player->isDie(), damage > 0);
        if (damage > 0) {
            EXPECT_EQ(bolt->attackParams.NormalizedDirect(), (engine::Vec2{0.0f, -1.0f}));
        }
        bolt->OnHide();
    }
}

TEST_F(EnemyFireTest, AimingStartsWithThePlayersAimingPhaseAndTracksTheBody) {
    // The enemy is not swept, so the gate stays shut and no shot interrupts the aiming.
    Enemy& e = MakeEnemy();  // delayFire 1: it never fires here
    Step(kWell);
    EXPECT_FALSE(e.isStart);
    SetAiming(true);
    Step();
    EXPECT_TRUE(e.isStart);
    // The raise, then the aim; slow motion stretches both.
    for (int i = 0; i < 1000 && !e.isTarget; ++i) Step();
    ASSERT_TRUE(e.isTarget);
    // Gives the aim time to settle before both the computed aim point and the skeleton's aim bone
    // are compared with the body centre.
    Step(400);
    EXPECT_LT(engine::Vec2::Distance(e.aimPos.xy(), player->origin().xy()), 0.05f);
    EXPECT_LT(engine::Vec2::Distance(e.FindBoneWorldPosition("aim")->xy(), player->origin().xy()), 0.05f);
    EXPECT_TRUE(e.Flip()) << "turned to the player on its left";
}

}  // namespace
}  // namespace combat_test
