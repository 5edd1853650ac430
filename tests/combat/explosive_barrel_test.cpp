// Barrels: the blast, the chain reaction, what an off-screen barrel ignores, revives, the tutorial.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/explosive_barrel.h"
#include "common/sound_names.h"
#include "prop_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;
using slowshot::ExplosiveBarrel;

// Far enough to the right to be out of the camera's view; the barrels meant to react stand between
// x = 0 and x = 4.
constexpr float kOffScreenX = 30.0f;

class ExplosiveBarrelTest : public PropTest {
protected:
    // Init runs once the barrel is placed and in the scene, and it also enters the barrel in the
    // game manager's reborn list.
    ExplosiveBarrel& MakeBarrel(const std::string& name, Vec2 at) {
        ExplosiveBarrel& t = InScene(ExplosiveBarrel::Create(name, nullptr, at));
        t.Init();
        return t;
    }
    // A running total for the whole test, so a test that loops over cases compares it with the
    // value before the case.
    int Exploded() { return Progress(slowshot::kExplodeBarrelsQuest); }
    // Left at its defaults: the victims are hit with parameters the barrel fills in itself, not
    // with these.
    slowshot::AttackParams hit;
};

TEST_F(ExplosiveBarrelTest, ABlastKillsItsCharactersAndSetsOffANeighbourThatKillsItsOwn) {
    Victim& e1 = MakeVictim("e1", {-1.0f, 0.0f});
    Victim& e2 = MakeVictim("e2", {1.0f, 2.0f});
    Victim& e3 = MakeVictim("e3", {5.0f, 0.0f});
    ExplosiveBarrel& a = MakeBarrel("a", {0.0f, 0.0f});
    ExplosiveBarrel& b = MakeBarrel("b", {3.0f, 0.0f});
    a.characters = {&e1, nullptr, &e2};  // an empty entry is skipped
    a.barrels = {&b};
    b.characters = {&e3};

    // The whole chain runs inside this call. No frame is stepped before the checks, so b has gone
    // off and e3 is hit by the time it returns.
    a.OnContact(hit);

    EXPECT_TRUE(a.isDie());
    EXPECT_TRUE(b.isDie());
    for (Victim* v : {&e1, &e2, &e3}) {
        SCOPED_TRACE(v->name());
        // An ASSERT, since the lines below read hits[0].
        ASSERT_EQ(v->hits.size(), 1u);
        EXPECT_EQ(v->hits[0].damage, 1);
        EXPECT_EQ(v->hits[0].source, slowshot::AttackSource::Blast);
        EXPECT_TRUE(v->isDie());
    }
    // Not normalised: from the barrel to the character; the barrel is the hit point.
    EXPECT_FLOAT_EQ(e2.hits[0].direct.x, 1.0f);
    // The barrel a is at (0, 0) and e2 at (1, 2), so the direction is (1, 2) with its length kept.
    // For e3 the hit point is x = 3, the place of b, which shows that b's blast reached it and not
    // a's.
    EXPECT_FLOAT_EQ(e2.hits[0].direct.y, 2.0f);
    EXPECT_FLOAT_EQ(e3.hits[0].local.x, 3.0f);
    EXPECT_EQ(Exploded(), 2) << "each barrel counts once";
    EXPECT_EQ(enemyFx.Count("barrel"), 2);
    EXPECT_EQ(user.Played(slowshot::sounds::BarrelExplosion), 2);
    EXPECT_FALSE(a.hitZone->enabled()) << "a barrel in pieces is no target";

    a.OnContact(hit);
    EXPECT_EQ(Exploded(), 2) << "an exploded barrel ignores further hits";
}

// Each barrel is named by two others, so a barrel that could go off twice would push the count
// past 500, or the chain would never end.
TEST_F(ExplosiveBarrelTest, BarrelsNamingEachOtherInALongRingGoOffOnceEach) {
    constexpr int kRing = 500;  // each names both neighbours: every blast finds two barrels to set off
    std::vector<ExplosiveBarrel*> ring;
    // append, not "r" + ...: GCC 12 sees a false overlap in that insert at -O2 (-Wrestrict)
    for (int i = 0; i < kRing; ++i)
        ring.push_back(&MakeBarrel(std::string("r").append(std::to_string(i)), {0.0f, 0.0f}));
    // Adding kRing before taking one away keeps the index from going negative: for i = 0 the
    // neighbours are 1 and 499, for i = 499 they are 0 and 498.
    for (int i = 0; i < kRing; ++i) ring[i]->barrels = {ring[(i + 1) % kRing], ring[(i + kRing - 1) % kRing]};
    Victim& v = MakeVictim("v", {1.0f, 0.0f});
    // The first and the last barrel are neighbours in the ring and both name the same victim, so
    // two blasts reach it.
    ring[0]->characters = {&v};
    ring[kRing - 1]->characters = {&v};

    ring[kRing / 2]->OnContact(hit);

    EXPECT_EQ(Exploded(), kRing);
    EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](ExplosiveBarrel* t) { return t->isDie(); }));
    EXPECT_EQ(v.hits.size(), 1u) << "the second blast finds it dead";
}

TEST_F(ExplosiveBarrelTest, AnOffScreenBarrelIgnoresHitsAndPassesNoLookAhead) {
    struct Case {
        const char* name;
        float barrelX;
        bool acts;
    };
    const Case cases[] = {{"on screen", 2.0f, true}, {"off screen", kOffScreenX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The victim stands at x = 1, in view, in both cases; only the barrel's own position
        // decides whether anything is passed on.
        Victim& v = MakeVictim(std::string("v ") + c.name, {1.0f, 0.0f});
        ExplosiveBarrel& t = MakeBarrel(c.name, {c.barrelX, 0.0f});
        t.characters = {&v};
        const int before = Exploded();

        t.OnRaycastLock({c.barrelX, 0.5f});
        t.OnRaycastOut();
        EXPECT_EQ(v.locks.size(), c.acts ? 1u : 0u);
        // Read after the out notice: the lock set by OnRaycastLock is still in place then.
        EXPECT_EQ(v.isLocked, c.acts) << "a locked enemy holds its fire";
        EXPECT_EQ(v.outs, c.acts ? 1 : 0);

        t.OnContact(hit);
        EXPECT_EQ(t.isDie(), c.acts);
        EXPECT_EQ(v.hits.size(), c.acts ? 1u : 0u);
        EXPECT_EQ(Exploded() - before, c.acts ? 1 : 0);
    }
}

// The screen rule also holds for a blast that comes from another barrel, so a chain stops at the
// edge of the view.
TEST_F(ExplosiveBarrelTest, AnOffScreenNeighbourIsNotSetOff) {
    ExplosiveBarrel& a = MakeBarrel("a", {0.0f, 0.0f});
    ExplosiveBarrel& far = MakeBarrel("far", {kOffScreenX, 0.0f});
    a.barrels = {&far};
    a.OnContact(hit);
    EXPECT_TRUE(a.isDie());
    EXPECT_FALSE(far.isDie());
    EXPECT_EQ(Exploded(), 1);
}

// Victim and barrel are both at (2, 0), so the direction between them would be (0, 0) and would
// throw the victim nowhere. An upward one takes its place.
TEST_F(ExplosiveBarrelTest, ACharacterStandingOnTheBarrelIsThrownUpNotAlongNoDirection) {
    Victim& v = MakeVictim("v", {2.0f, 0.0f});
    ExplosiveBarrel& t = MakeBarrel("t", {2.0f, 0.0f});
    t.characters = {&v};
    t.OnContact(hit);
    ASSERT_EQ(v.hits.size(), 1u);
    EXPECT_FLOAT_EQ(v.hits[0].direct.x, 0.0f);
    EXPECT_GT(v.hits[0].direct.y, 0.0f);
}

// The barrel stands at x = 4 and comes back when its x is not less than the revive point's: 4
// against 1 and 4 against 4 restore it, 4 against 4.5 leaves it in pieces. The hit zone follows
// the same answer, so a restored barrel can be hit again.
TEST_F(ExplosiveBarrelTest, ARevivePutsBackOnlyBarrelsAtOrAheadOfItsPoint) {
    struct Case {
        const char* name;
        float rebornX;
        bool restored;
    };
    const Case cases[] = {{"behind", 1.0f, true}, {"exactly at", 4.0f, true}, {"past", 4.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExplosiveBarrel& t = MakeBarrel(c.name, {4.0f, 0.0f});
        t.OnContact(hit);
        ASSERT_TRUE(t.isDie());
        t.IReborn({c.rebornX, 0.0f, 0.0f});
        EXPECT_EQ(t.isDie(), !c.restored);
        EXPECT_EQ(t.hitZone->enabled(), c.restored);
    }
}

TEST_F(ExplosiveBarrelTest, BarrelsJoinTheRebornListOnce) {
    ExplosiveBarrel& t = MakeBarrel("t", {0.0f, 0.0f});
    // The second Init for this barrel, as MakeBarrel has already called it. A double entry would
    // have the barrel revived twice.
    t.Init();
    EXPECT_EQ(std::count(gm->listRebornable.begin(), gm->listRebornable.end(),
                         engine::Handle<slowshot::IRebornable>(&t, t)),
              1);
}

TEST_F(ExplosiveBarrelTest, TheLevelSixTutorialOpensShortlyAfterTheAimLineFirstCrossesABarrel) {
    struct Case {
        const char* name;
        int level;
        float x;
        bool opens;
    };
    const Case cases[] = {{"level 6, on screen", 6, 0.0f, true},
                          {"level 6, off screen", 6, kOffScreenX, false},
                          {"level 7", 7, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud.tutorial = false;
        // Set before the barrel is made, and the HUD flag is cleared with it, because both fakes
        // outlive the case.
        user.userLevel = c.level;
        ExplosiveBarrel& t = MakeBarrel(c.name, {c.x, 0.0f});
        t.OnRaycastIn();
        EXPECT_FALSE(hud.tutorial) << "not at once";
        Step(4);  // 0.0625 s
        EXPECT_EQ(hud.tutorial, c.opens);
        EXPECT_EQ(t.isShowTutorial(), c.opens);
        if (!c.opens) continue;
        // The flag is cleared so that a second opening would be seen; the barrel has to remember
        // for itself that it has shown the tutorial.
        hud.tutorial = false;
        t.OnRaycastIn();
        Step(4);
        EXPECT_FALSE(hud.tutorial) << "once per barrel";
    }
}

}  // namespace
}  // namespace combat_test
