// What the autoplay bot makes of each zone the aim line crosses, on the game's own classes.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplay_line.h"
#include "combat/archer_trap.h"
#include "combat/enemy_fixtures.h"
#include "combat/explosive_barrel.h"
#include "combat/hostage.h"
#include "combat/practice_target.h"
#include "combat/spike_trap.h"

namespace combat_test {
namespace {

using slowshot::LineHit;
using Kind = LineHit::Kind;

// Puts real game objects in the scene and lists by hand which characters each barrel or trap would
// reach, so a test names the victims itself. Each Make helper fills that list and then runs one
// frame before handing the object back.
class AutoplayLineTest : public EnemyTest {
protected:
    AutoplayLineTest() {
        // Gives the archer trap's bow a record to be found by; MakeArcherTrap hands this same
        // catalogue to the gun. A weapon group must already exist, since the record goes into the
        // last one.
        catalogue.weaponGroups.back().weaponDataCollection.push_back(
            EnemyRecord(slowshot::ItemID::WEAPON_TRAP_BOW, "Bullets/EnemyArrow", 10.0f));
    }

    slowshot::Hostage& MakeHostage(engine::Vec2 at) {
        auto& h = InScene(slowshot::Hostage::Create("hostage", nullptr, at));
        Step();
        return h;
    }
    slowshot::ExplosiveBarrel& MakeBarrel(engine::Vec2 at, std::vector<slowshot::Character*> inBlast) {
        auto& b = InScene(slowshot::ExplosiveBarrel::Create("barrel", nullptr, at));
        for (auto* c : inBlast) b.characters.emplace_back(c);
        Step();
        return b;
    }
    slowshot::SpikeTrap& MakeSpikes(engine::Vec2 at, std::vector<slowshot::Character*> under) {
        auto& s = InScene(slowshot::SpikeTrap::Create("spikes", nullptr, at));
        for (auto* c : under) s.characters.emplace_back(c);
        Step();
        return s;
    }
    slowshot::ArcherTrap& MakeArcherTrap(engine::Vec2 at, std::vector<slowshot::Character*> inLine) {
        auto& t = InScene(slowshot::ArcherTrap::Create("trap", nullptr, at));
        // The catalogue and the target are set before the Step below, so the trap has both by the
        // time its next frame runs.
        t.gun->catalogue = &catalogue;
        t.objTarget = &player->gameObject();
        for (auto* c : inLine) t.characters.emplace_back(c);
        Step();
        return t;
    }

    /// The zone on the object itself (barrels, spike traps) or on a child (boards).
    static const engine::Collider2D& Zone(const engine::Component& c) {
        // The object's own collider wins over a child's. The component must have one in either
        // place, because the result is dereferenced directly.
        if (const auto* own = c.gameObject().GetComponent<engine::Collider2D>()) return *own;
        return *c.gameObject().GetComponentInChildren<engine::Collider2D>();
    }
    // Looks only at the trigger's own object, so a head trigger and a body trigger of one enemy
    // each give their own collider.
    static const engine::Collider2D& Zone(const slowshot::CharacterTrigger& t) {
        return *t.gameObject().GetComponent<engine::Collider2D>();
    }
};

// Builds one object for each situation, with barrels and traps pointing at one another, and checks
// that ClassifyCrossing follows those links to find who would be hurt in the end.
TEST_F(AutoplayLineTest, EachZoneIsClassifiedByWhatAShotThroughItWouldDo) {
    Enemy& enemy = MakeEnemy({}, {2.0f, 0.0f});
    Enemy& dead = MakeEnemy({}, {3.0f, 0.0f});
    dead.SetDie();
    slowshot::Hostage& hostage = MakeHostage({4.0f, 0.0f});
    slowshot::ExplosiveBarrel& withEnemy = MakeBarrel({1.0f, 0.0f}, {&enemy});
    slowshot::ExplosiveBarrel& withHostage = MakeBarrel({1.5f, 0.0f}, {&hostage, &enemy});
    // A dead character in the blast counts as nobody: the row for this barrel expects both harm
    // flags false.
    slowshot::ExplosiveBarrel& withDead = MakeBarrel({0.5f, 0.0f}, {&dead});
    slowshot::ExplosiveBarrel& chained = MakeBarrel({0.0f, 0.0f}, {});
    // This barrel has no characters of its own, so its harmsEnemy can come only through the
    // neighbour: chained reaches withEnemy, which reaches enemy.
    chained.barrels.emplace_back(&withEnemy);
    slowshot::SpikeTrap& spikes = MakeSpikes({2.0f, 3.0f}, {&enemy});
    slowshot::ArcherTrap& trapOnHostage = MakeArcherTrap({-1.0f, 0.0f}, {&hostage});
    // The trap sits in the barrel's character list as a victim, yet what counts is whom the trap
    // would shoot: the barrel reaches the trap, the trap reaches the hostage, so harmsHostage is
    // true and harmsEnemy false.
    slowshot::ExplosiveBarrel& setsOffTrap = MakeBarrel({-0.5f, 0.0f}, {&trapOnHostage});
    auto& board = InScene(slowshot::PracticeTarget::Create("board", nullptr, {5.0f, 1.0f}));
    Step();

    struct Case {
        const char* name;
        // A reference, so each row looks at the collider in the scene itself; the objects must
        // outlive the table.
        const engine::Collider2D& zone;
        Kind kind;
        bool live, head, harmsEnemy, harmsHostage;
    };
    // Trigger 0 of an enemy is its head and trigger 1 its body. Death clears live but not head,
    // and the harm flags stay false for enemies and hostages, whose kind already says what a hit
    // would mean.
    const Case cases[] = {
        {"enemy head", Zone(*enemy.characterTriggers[0]), Kind::Enemy, true, true, false, false},
        {"enemy body", Zone(*enemy.characterTriggers[1]), Kind::Enemy, true, false, false, false},
        {"dead enemy", Zone(*dead.characterTriggers[0]), Kind::Enemy, false, true, false, false},
        {"hostage", Zone(*hostage.characterTrigger), Kind::Hostage, true, false, false, false},
        {"barrel with an enemy", *withEnemy.hitZone, Kind::Barrel, true, false, true, false},
        {"barrel with a hostage", *withHostage.hitZone, Kind::Barrel, true, false, true, true},
        {"barrel with a dead enemy", *withDead.hitZone, Kind::Barrel, true, false, false, false},
        {"barrel setting off a barrel with an enemy", *chained.hitZone, Kind::Barrel, true, false, true,
         false},
        {"barrel setting off a trap aimed at a hostage", *setsOffTrap.hitZone, Kind::Barrel, true, false,
         false, true},
        {"spike trap over an enemy", Zone(spikes), Kind::Trap, true, false, true, false},
        {"archer trap aimed at a hostage", Zone(*trapOnHostage.characterTrigger), Kind::Trap, true, false,
         false, true},
        {"practice board", Zone(board), Kind::Board, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const slowshot::LineCrossing got = slowshot::ClassifyCrossing(c.zone);
        EXPECT_EQ(got.hit.kind, c.kind);
        EXPECT_EQ(got.hit.live, c.live);
        EXPECT_EQ(got.hit.head, c.head);
        EXPECT_EQ(got.hit.harmsEnemy, c.harmsEnemy);
        EXPECT_EQ(got.hit.harmsHostage, c.harmsHostage);
        EXPECT_TRUE(got.hit.visible);
        EXPECT_NE(got.owner, nullptr);
    }
}

// Covers state that changes after setup: a barrel that has blown up, a trap that has sprung and an
// enemy marked as locked must each be read as they are now, not as they were placed.
TEST_F(AutoplayLineTest, SpentBarrelsAndTrapsAndLockedEnemiesReadSo) {
    Enemy& enemy = MakeEnemy({}, {2.0f, 0.0f});
    slowshot::ExplosiveBarrel& barrel = MakeBarrel({1.0f, 0.0f}, {});
    slowshot::ExplosiveBarrel& gone = MakeBarrel({0.0f, 0.0f}, {&enemy});
    // The neighbour has a living enemy in its list when it is linked, so before it explodes this
    // link would make harmsEnemy true, as the chained barrel in the test above shows.
    barrel.barrels.emplace_back(&gone);
    slowshot::SpikeTrap& spikes = MakeSpikes({-2.0f, 3.0f}, {});
    slowshot::AttackParams hit = Hit({0.0f, 0.0f});
    gone.OnContact(hit);
    spikes.OnContact(hit);
    // The checks below mean nothing unless the contacts really used up both objects, so the test
    // stops here if they did not.
    ASSERT_TRUE(gone.isDie());
    ASSERT_TRUE(spikes.isDone());
    enemy.isLocked = true;

    EXPECT_FALSE(slowshot::ClassifyCrossing(*gone.hitZone).hit.live);
    EXPECT_FALSE(slowshot::ClassifyCrossing(*barrel.hitZone).hit.harmsEnemy)
        << "a neighbour already blown up carries the blast no further";
    EXPECT_FALSE(slowshot::ClassifyCrossing(Zone(spikes)).hit.live);
    EXPECT_TRUE(slowshot::ClassifyCrossing(Zone(*enemy.characterTriggers[0])).hit.locked);
}

}  // namespace
}  // namespace combat_test
