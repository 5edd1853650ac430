// Spike traps: the released weight strikes what it lands on; held or gliding back it harms nothing;
// the tutorial opens once per installation, on level 20 only.

#include <gtest/gtest.h>

#include <string>

#include "combat/spike_trap.h"
#include "common/sound_names.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/preferences.h"
#include "prop_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;
using slowshot::SpikeTrap;

// Steps in these tests are frames; the count below that turns seconds into frames uses 64 to the
// second, so 96 frames stand for one and a half seconds, ample for a released weight to come down.
class SpikeTrapTest : public PropTest {
protected:
    SpikeTrapTest() { MakeGround(-0.5f); }
    // Init runs here, before a test fills in characters, so the trap has to read that list when it
    // acts and not keep a copy taken during Init.
    SpikeTrap& MakeTrap(const std::string& name, Vec2 at) {
        SpikeTrap& t = InScene(SpikeTrap::Create(name, nullptr, at));
        t.Init();
        return t;
    }
    static engine::Rigidbody2D& Weight(SpikeTrap& t) {
        return *t.objWeight->GetComponent<engine::Rigidbody2D>();
    }
    slowshot::AttackParams shot;
};

// The two victims stand a quarter unit either side of the trap's centre, so one falling weight has
// to reach both.
TEST_F(SpikeTrapTest, AReleasedWeightStrikesEveryoneItLandsOnWithDamageTen) {
    Victim& enemy = MakeVictim("enemy", {-0.25f, 0.0f}, true);
    Victim& boss = MakeVictim("boss", {0.25f, 0.0f}, true);
    boss.diesOnHit = false;  // a boss takes the damage under its own rules
    SpikeTrap& trap = MakeTrap("trap", {0.0f, 2.6f});
    trap.characters = {&enemy, &boss};
    // Eight frames with the weight held and both victims already listed show that being in the
    // list alone brings no damage.
    Step(8);
    EXPECT_TRUE(enemy.hits.empty());

    // Contact takes effect within the call: the trap is done, the body is dynamic and the sound
    // has played before another frame runs.
    trap.OnContact(shot);
    EXPECT_TRUE(trap.isDone());
    EXPECT_EQ(Weight(trap).bodyType(), engine::BodyType2D::Dynamic);
    EXPECT_EQ(user.Played(slowshot::sounds::SpikeTrapShot), 1);
    Step(96);

    for (Victim* v : {&enemy, &boss}) {
        SCOPED_TRACE(v->name());
        // Exactly one hit is wanted although the weight goes on lying there for the rest of the 96
        // frames. The assertion also guards the reads of hits[0] below.
        ASSERT_EQ(v->hits.size(), 1u);
        EXPECT_EQ(v->hits[0].damage, slowshot::SpikeWeight::kDamage);
        // The blow points straight down, whichever side of the centre the victim stands on.
        EXPECT_NEAR(v->hits[0].direct.y, -1.0f, 1e-3f);
        EXPECT_EQ(v->hits[0].source, slowshot::AttackSource::Trap);
    }
    EXPECT_TRUE(enemy.isDie());
    EXPECT_FALSE(boss.isDie());
    // A lower bound, since the fall sound may play more often than twice; the shot sound is
    // counted exactly.
    EXPECT_GE(user.Played(slowshot::sounds::SpikeTrapFall), 2);
    EXPECT_LT(trap.objWeight->transform().position().y, 1.0f) << "it came down";

    trap.OnContact(shot);
    EXPECT_EQ(user.Played(slowshot::sounds::SpikeTrapShot), 1) << "released once";
}

// The victim is left out of characters on purpose: here only physical touch could harm it, for
// sixteen frames.
TEST_F(SpikeTrapTest, AHeldWeightHarmsNothingThatTouchesIt) {
    SpikeTrap& trap = MakeTrap("trap", {0.0f, 2.6f});
    Victim& passer = MakeVictim("passer", {0.0f, 1.0f}, true);  // its zone reaches into the spikes
    Step(16);
    EXPECT_TRUE(passer.hits.empty());
    EXPECT_FALSE(trap.isDone());
    EXPECT_EQ(user.Played(slowshot::sounds::SpikeTrapFall), 0);
}

// Look-ahead calls are passed on to the listed characters, so the victim's own counters tell
// whether the trap forwarded them. At x = 2 the lock, the out call and the contact all act; at x =
// 30 none of them does.
TEST_F(SpikeTrapTest, AnOffScreenTrapHoldsAndPassesNoLookAhead) {
    struct Case {
        const char* name;
        float x;
        bool acts;
    };
    const Case cases[] = {{"on screen", 2.0f, true}, {"off screen", 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Victim& v = MakeVictim(std::string("v ") + c.name, {c.x, 0.0f});
        SpikeTrap& trap = MakeTrap(c.name, {c.x, 2.6f});
        trap.characters = {&v};
        trap.OnRaycastLock({c.x, 0.5f});
        trap.OnRaycastOut();
        EXPECT_EQ(v.locks.size(), c.acts ? 1u : 0u);
        EXPECT_EQ(v.outs, c.acts ? 1 : 0);
        trap.OnContact(shot);
        EXPECT_EQ(trap.isDone(), c.acts);
        // The off-screen trap was not released by the contact, so the last check, which needs a
        // released trap, does not apply to it.
        if (!c.acts) continue;
        // The victim already has one lock from before the release; the count staying at 1 shows
        // that this second call was not forwarded.
        trap.OnRaycastLock({c.x, 0.5f});
        EXPECT_EQ(v.locks.size(), 1u) << "a released trap threatens no one";
    }
}

TEST_F(SpikeTrapTest, ARevivePullsTheWeightBackAndItHarmsNothingOnTheWay) {
    SpikeTrap& trap = MakeTrap("trap", {0.0f, 2.6f});
    // Taken by value before the release, as the place the weight has to come back to.
    const engine::Vec3 held = trap.objWeight->transform().position();
    trap.OnContact(shot);
    Step(96);
    // Made only after the weight has come down, so a hit recorded on it could come only from the
    // way back.
    Victim& revived = MakeVictim("revived", {0.0f, 0.0f}, true);  // stands in the weight's way back

    // The revive point at x = -1 lies before the trap at x = 0, so the trap is reset. The body
    // turns kinematic at once, which takes it out of gravity's hands for the glide.
    trap.IReborn({-1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(trap.isDone());
    EXPECT_EQ(Weight(trap).bodyType(), engine::BodyType2D::Kinematic);
    // The cast drops a part frame, and the eight extra frames make up for that and let the weight
    // settle before its position is compared.
    Step(static_cast<int>(SpikeTrap::kRebornSeconds * 64.0f) + 8);
    const engine::Vec3 back = trap.objWeight->transform().position();
    EXPECT_NEAR(back.x, held.x, 1e-3f);
    EXPECT_NEAR(back.y, held.y, 1e-3f);
    EXPECT_TRUE(revived.hits.empty());

    // A revive at x = 5, past the trap, while the weight is held must not keep the next contact
    // from releasing it; the same revive after the release must not pull it back.
    trap.IReborn({5.0f, 0.0f, 0.0f});
    trap.OnContact(shot);
    trap.IReborn({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(trap.isDone()) << "a revive past the trap leaves it released";
}

TEST_F(SpikeTrapTest, TheSpikeTutorialOpensOncePerInstallationOnLevelTwentyOnly) {
    struct Case {
        const char* name;
        int level;
        bool opens;
    };
    // In order, on one installation.
    const Case cases[] = {{"level 19", 19, false},
                          {"level 20, first time", 20, true},
                          {"level 20, another trap", 20, false},
                          {"level 21", 21, false}};
    // The cases share one preference store, so their order matters: the second case uses up the
    // single opening, and the third fails to open only because of that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the opening at level 20 would still show in the cases after
        // it.
        hud.tutorial = false;
        user.userLevel = c.level;
        // A fresh trap per case, so the memory of the opening cannot be kept in the trap itself.
        SpikeTrap& trap = MakeTrap(c.name, {1.0f, 2.6f});
        trap.OnRaycastIn();
        EXPECT_EQ(hud.tutorial, c.opens);
    }
    EXPECT_EQ(engine::Preferences::Store().GetInt(SpikeTrap::kTutorialKey, 0), 1);
}

}  // namespace
}  // namespace combat_test
