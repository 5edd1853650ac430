/*
 * Fires bullets into a small scene and checks what they do to the characters and mirrors in their
 * way. Launching a bullet looks ahead along its path, bounces included, and locks the targets
 * found there; the contacts come later, as stepped frames carry the bullet into them. A bullet
 * flies on after a hit, and a revive puts it back into the pool. Other tests skip the flight and
 * call the trigger or Init directly, or read the templates in the library.
 */
#include <gtest/gtest.h>

#include "common/str_tag.h"
#include "gun_fixtures.h"

namespace combat_test {
namespace {

using slowshot::ItemID;

class BulletTest : public GunTest {
protected:
    /// The game manager's update list flies the bullets.
    void Fly(int frames) { Step(frames); }
    // The angle is in degrees around z and 0 points up: -90 flies along +x and -45 up and to the
    // right. Each call makes its own bow.
    slowshot::BaseBullet* FireArrow(engine::Vec2 from, float angle) {
        auto& gun = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_SINGLE_STEEL_BOW);
        return gun.CreateBullet({from, 0.0f}, {0, 0, angle});
    }
};

TEST_F(BulletTest, ABulletThroughTwoTargetsDeliversTwoContactsAndKeepsFlying) {
    LoggingTarget& a = MakeTarget({2.0f, 0.0f}, {0.5f, 1.0f});
    LoggingTarget& b = MakeTarget({4.0f, 0.0f}, {0.5f, 1.0f});
    slowshot::BaseBullet* bullet = FireArrow({0.0f, 0.0f}, -90.0f);  // up turned onto +x
    ASSERT_NE(bullet, nullptr);
    EXPECT_GE(a.Count("lock"), 1) << "locked at launch, by each ray across the arrow's width";
    EXPECT_GE(b.Count("lock"), 1);
    EXPECT_EQ(a.Count("contact"), 0);
    // The frames must carry the arrow past both targets, the farther one at x 4, since contacts
    // are made in flight and not at launch.
    Fly(64);
    EXPECT_EQ(a.Count("contact"), 1);
    EXPECT_EQ(b.Count("contact"), 1);
    EXPECT_NEAR(b.lastDirect.x, 1.0f, 1e-4f);
    EXPECT_TRUE(bullet->isInit()) << "a hit never stops a bullet";
}

TEST_F(BulletTest, TheLookAheadLocksATargetBehindAMirror) {
    // A mirror at x = 3 facing -x; the arrow flies up-right at 45 degrees, the enemy sits on the bounce.
    MakeTarget({3.5f, 0.0f}, {1.0f, 20.0f}, slowshot::StrLayer::Iris, "iris");
    // The arrow climbs from (0, 0) to meet the mirror's face at (3, 3). There its x direction
    // turns round, which takes it to (1, 5), where this target sits. Unturned it would have
    // reached (5, 5), the place of the other one.
    LoggingTarget& behind = MakeTarget({1.0f, 5.0f}, {0.5f, 0.5f});
    LoggingTarget& straight = MakeTarget({5.0f, 5.0f}, {0.5f, 0.5f});
    slowshot::BaseBullet* bullet = FireArrow({0.0f, 0.0f}, -45.0f);
    ASSERT_NE(bullet, nullptr);
    EXPECT_GE(behind.Count("lock"), 1);
    EXPECT_EQ(straight.Count("lock"), 0) << "the mirror stops the straight ray";
    Fly(80);
    EXPECT_EQ(behind.Count("contact"), 1) << "the mirror turned the arrow onto the enemy";
}

TEST_F(BulletTest, ARevivedPlayerIsNotHitByABulletLeftInFlight) {
    slowshot::BaseBullet* bullet = FireArrow({0.0f, 0.0f}, 0.0f);
    ASSERT_NE(bullet, nullptr);
    Step();
    ASSERT_TRUE(bullet->isInit());
    // Walks the reborn list by hand as a revive would. The bullet must have joined that list at
    // launch, or nothing here would stop it. A handle may have lost its object, hence the check.
    for (auto& r : gm->listRebornable)
        if (auto* x = r.Get()) x->IReborn({0, 0, 0});
    EXPECT_FALSE(bullet->isInit());
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    // The bullet is switched off at once, but its return to the pool is read after a frame has
    // passed.
    Step();
    EXPECT_EQ(scene->pools->storedCount(), 1u);
}

TEST_F(BulletTest, AHeadShotModeBodyHitLeavesNoBloodNorArrow) {
    // The run's mode comes from the services; the character says whether the point is its head.
    struct Case {
        const char* name;
        slowshot::GameMode mode;
        bool head;
        bool blood;
    };
    const Case cases[] = {
        {"head-shot mode, body hit", slowshot::GameMode::Head_Shot, false, false},
        {"head-shot mode, head hit", slowshot::GameMode::Head_Shot, true, true},
        {"normal mode, body hit", slowshot::GameMode::Normal, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.services.mode = c.mode;
        fx.calls.clear();
        // Answers the head question from a flag, whatever the point, so a row needn't aim at a
        // real head.
        struct Enemy : TestCharacter {
            bool head = false;
            bool IsHeadShot(engine::Vec2) const override { return head; }
        };
        auto& enemyObject = engine::GameObject::Create("enemy");
        auto& enemy = enemyObject.AddComponent<Enemy>();
        enemy.head = c.head;
        // Set by hand, because the enemy has no collider yet when the arrow is launched and its
        // look-ahead can't lock it.
        enemy.isLocked = true;
        auto& bodyParent = engine::GameObject::Create("arrows", &enemyObject.transform());
        enemy.tfParentBulletClone = &bodyParent;
        auto& zone = engine::GameObject::Create("zone", &enemyObject.transform());
        zone.SetTag(slowshot::StrTag::Enemy);
        zone.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Enemy));

        // The template is inactive and stays outside the enemy, so a child under "arrows" can only
        // be a copy made by the hit.
        auto& arrowTemplate = engine::GameObject::Create("stuck");
        arrowTemplate.SetActive(false);
        auto* bullet = dynamic_cast<slowshot::BulletPlayer*>(FireArrow({0, 0}, -90.0f));
        ASSERT_NE(bullet, nullptr);
        bullet->objClone = &arrowTemplate;
        // The trigger is called directly; no frame is stepped, so blood and arrow must come from
        // this one call.
        bullet->OnTriggerEnter2D(zone.AddComponent<engine::BoxCollider2D>());
        EXPECT_EQ(std::count(fx.calls.begin(), fx.calls.end(), "blood"), c.blood ? 1 : 0);
        EXPECT_EQ(bodyParent.transform().childCount(), c.blood ? 1u : 0u);
        bullet->OnHide();
    }
}

TEST_F(BulletTest, EveryShippedBulletNamesWhoFiredIt) {
    using slowshot::AttackSource;
    struct Case {
        const char* name;
        AttackSource source;
    };
    const Case cases[] = {
        {"Bullets/Arrow", AttackSource::Player},     {"Bullets/BoltDemon", AttackSource::Player},
        {"Bullets/EnemyArrow", AttackSource::Enemy}, {"Bullets/BossFireball", AttackSource::Enemy},
        {"Bullets/TrapBolt", AttackSource::Trap},    {"Bullets/EnemyLightning", AttackSource::Lightning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const slowshot::BaseBullet* tmpl = library->Find(c.name);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_EQ(tmpl->attackParams.source, c.source);
    }
    // The rows above pin a few sources exactly; this loop catches a shipped bullet whose source
    // was left at Unknown.
    for (std::string_view name : slowshot::BulletLibrary::ShippedNames())
        EXPECT_NE(library->Find(name)->attackParams.source, AttackSource::Unknown) << name;
}

TEST_F(BulletTest, AStrikeWithNothingBelowReachesTwentyFiveUnitsDown) {
    const auto* tmpl = library->Find("Bullets/EnemyLightning");
    ASSERT_NE(tmpl, nullptr);
    auto* bolt = dynamic_cast<slowshot::BulletLightningBoss*>(scene->pools->New(*tmpl));
    ASSERT_NE(bolt, nullptr);
    bolt->SetScene(scene);
    bolt->Init({0, 3, 0}, {}, 0, 0.0f, {});
    EXPECT_GT(bolt->lightningBoltScript()->boltCount(), 0u);
    // With no ground to stop it the strike runs its full length: from y 3 down 25 units to y -22.
    EXPECT_EQ(bolt->endPoint(), (engine::Vec2{0.0f, -22.0f}));
    bolt->OnHide();
}

}  // namespace
}  // namespace combat_test
