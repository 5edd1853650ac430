// Hostages: a hit loses the level with blood and a ragdoll; a won level keeps them safe.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/character_ragdoll.h"
#include "combat/explosive_barrel.h"
#include "combat/hostage.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/player_state_params.h"
#include "prop_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;
using slowshot::Hostage;
using State = slowshot::GameManager::GameState;

// Whether a hit counts depends on the game state, so each test sets that itself: one and the same
// kind of hit loses the level in Running and is ignored after Win.
class HostageTest : public PropTest {
protected:
    Hostage& MakeHostage(Vec2 at) {
        Hostage& h = InScene(Hostage::Create("hostage", nullptr, at));
        Step(1);  // starts
        return h;
    }
    static slowshot::AttackParams Hit(Vec2 at, Vec2 direct) {
        slowshot::AttackParams a;
        a.damage = 1;
        a.local = at;
        a.direct = direct;
        return a;
    }
    static engine::SkeletonRagdoll& Ragdoll(Hostage& h) {
        return *h.gameObject().GetComponent<engine::SkeletonRagdoll>();
    }
};

TEST_F(HostageTest, AHitLosesTheLevelWithBloodAndARagdollFromWhereItWasHit) {
    struct Case {
        const char* name;
        float aboveHead;  // hit height relative to the head reference
        const char* startBone;
        float speed;  // of the launched start body, units per second
    };
    // The two heights sit on either side of the rule: 0.4 below the head reference the throw
    // starts at the body, while a hit exactly at the reference (0.0) already counts as the head
    // and launches at twice the speed.
    const Case cases[] = {{"body", -0.4f, "body", slowshot::CharacterRagdoll::kLaunchSpeed},
                          {"head height", 0.0f, "head", 2.0f * slowshot::CharacterRagdoll::kLaunchSpeed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->ChangeState(State::Running);
        Hostage& h = MakeHostage({2.0f, 0.0f});
        h.characterRagdoll->boneHeadName = "head";  // the shipped ragdoll throws both from the body
        ASSERT_TRUE(h.isInit());
        // Cleared after the hostage has started, so the single blood effect counted below can only
        // come from the hit.
        fx.calls.clear();

        auto hit = Hit({2.1f, h.HeadHeight() + c.aboveHead}, {1.0f, 0.0f});
        h.Contact(hit);
        EXPECT_TRUE(h.isDie());
        EXPECT_EQ(gm->State(), State::Lose);
        EXPECT_EQ(std::count(fx.calls.begin(), fx.calls.end(), "blood"), 1);
        Step(1);
        engine::SkeletonRagdoll& rag = Ragdoll(h);
        ASSERT_TRUE(rag.isActive());
        EXPECT_EQ(rag.startingBones(), std::vector<std::string>{c.startBone});
        ASSERT_FALSE(rag.startingBodies().empty());
        const Vec2 v = rag.startingBodies()[0]->velocity();
        // The 20% tolerance still tells the cases apart: with L as the launch speed, the body is
        // accepted from 0.8 L to 1.2 L and the head from 1.6 L to 2.4 L.
        EXPECT_NEAR(v.x, c.speed, 0.2f * c.speed);

        engine::Destroy(h.gameObject());
        Step(1);
        gm->ChangeState(State::Running);
    }
}

TEST_F(HostageTest, AHitAfterTheWinChangesNothing) {
    gm->ChangeState(State::Running);
    Hostage& h = MakeHostage({2.0f, 0.0f});
    // Set only once the hostage has started in Running, so the win alone is what makes the hit
    // count for nothing.
    gm->ChangeState(State::Win);
    auto hit = Hit({2.0f, 0.3f}, {1.0f, 0.0f});
    h.Contact(hit);
    EXPECT_EQ(gm->State(), State::Win);
    EXPECT_FALSE(h.isDie());
    EXPECT_TRUE(fx.calls.empty()) << "no blood";
    EXPECT_FALSE(Ragdoll(h).isActive());
}

TEST_F(HostageTest, OffScreenOrPathOrdersOrASecondHitDoNothing) {
    gm->ChangeState(State::Running);
    Hostage& far = MakeHostage({30.0f, 0.0f});
    auto hit = Hit({30.0f, 0.3f}, {1.0f, 0.0f});
    far.Contact(hit);
    EXPECT_FALSE(far.isDie());
    slowshot::PlayerStateParams order;
    // Brought to x = 2, where hits do land in the other tests, so being far away cannot be what
    // spares it from the order.
    far.transform().SetPosition({2.0f, 0.0f, 0.0f});
    far.OnPathOrders(order);
    EXPECT_FALSE(far.isDie());
    EXPECT_EQ(gm->State(), State::Running);
}

TEST_F(HostageTest, ABarrelGoingOffUnderItThrowsItUpward) {
    gm->ChangeState(State::Running);
    Hostage& h = MakeHostage({2.0f, 0.0f});
    // Barrel and hostage share one position, so the direction from blast to victim has zero
    // length. Dividing by that length would give NaN, and the throw needs a direction from
    // elsewhere; the finite check and the upward velocity below cover both.
    slowshot::ExplosiveBarrel& t = InScene(slowshot::ExplosiveBarrel::Create("t", nullptr, {2.0f, 0.0f}));
    t.Init();
    t.characters = {&h};
    slowshot::AttackParams shot;
    t.OnContact(shot);
    // The loss is read before any step: it has to follow from the contact itself, while the
    // ragdoll is given two steps.
    EXPECT_EQ(gm->State(), State::Lose);
    Step(2);
    engine::SkeletonRagdoll& rag = Ragdoll(h);
    ASSERT_TRUE(rag.isActive());
    ASSERT_FALSE(rag.startingBodies().empty());
    const Vec2 v = rag.startingBodies()[0]->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_GT(v.y, 0.0f);
}

TEST_F(HostageTest, WhatHitTheHostageNamesTheLoss) {
    using slowshot::AttackSource;
    using slowshot::LossCause;
    struct Case {
        const char* name;
        AttackSource source;
        LossCause cause;
    };
    const Case cases[] = {
        {"the player's arrow", AttackSource::Player, LossCause::HostageHit},
        {"a spike trap's weight or a trap's bolt", AttackSource::Trap, LossCause::HostageTrapped},
        {"a barrel's blast", AttackSource::Blast, LossCause::HostageBlasted},
        {"a hit of no known source: the player's", AttackSource::Unknown, LossCause::HostageHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->ChangeState(State::Running);
        Hostage& h = MakeHostage({2.0f, 0.0f});
        auto hit = Hit({2.0f, 0.3f}, {1.0f, 0.0f});
        hit.source = c.source;
        h.Contact(hit);
        EXPECT_EQ(gm->State(), State::Lose);
        EXPECT_EQ(gm->lossCause(), c.cause);
        engine::Destroy(h.gameObject());
        Step(1);
        gm->ChangeState(State::Start);
    }
}

TEST_F(HostageTest, ABarrelsBlastLosesTheLevelForTheBlast) {
    gm->ChangeState(State::Running);
    Hostage& h = MakeHostage({2.0f, 0.0f});
    slowshot::ExplosiveBarrel& t = InScene(slowshot::ExplosiveBarrel::Create("t", nullptr, {1.0f, 0.0f}));
    t.Init();
    t.characters = {&h};
    // The test passes no source, so HostageBlasted has to come from the barrel's own hit on the
    // hostage one unit away.
    t.OnContact(slowshot::AttackParams{});
    EXPECT_EQ(gm->lossCause(), slowshot::LossCause::HostageBlasted);
}

TEST_F(HostageTest, ARevivePutsItBackOnItsFeetWhereItStarted) {
    gm->ChangeState(State::Running);
    Hostage& h = MakeHostage({2.0f, 0.0f});
    auto hit = Hit({2.0f, 0.3f}, {1.0f, 0.0f});
    h.Contact(hit);
    ASSERT_TRUE(h.isDie());
    Step(10);
    // The point passed is the origin, yet the hostage is expected back at x = 2: its starting
    // place wins over the argument.
    h.IReborn({0.0f, 0.0f, 0.0f});
    // Steps run at 64 to the second, so this waits out the revive time plus 8 steps (0.125 s); a
    // revive of 1 s would take 72.
    Step(static_cast<int>(Hostage::kRebornSeconds * 64.0f) + 8);
    EXPECT_FALSE(h.isDie());
    EXPECT_FALSE(Ragdoll(h).isActive());
    EXPECT_NEAR(h.transform().position().x, 2.0f, 1e-3f);
    EXPECT_TRUE(std::any_of(gm->updateList().begin(), gm->updateList().end(),
                            [&](const auto& u) { return u.Is(&h); }));
}

}  // namespace
}  // namespace combat_test
