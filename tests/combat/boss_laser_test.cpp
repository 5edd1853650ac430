// The laser boss: attacks staged by the level, the beam from the firing hand that hurts once and
// never outlives its attack, the cut by a shot, the head rule, the death and the revive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "boss_fixtures.h"
#include "combat/boss_laser.h"
#include "combat/contact_interface.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/anim/bone.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"

namespace combat_test {
namespace {

using slowshot::GameMode;
using slowshot::GameState;
using Laser = slowshot::TwoHandedLaserBoss;
using EState = Laser::EState;

/// Counts what the beam delivers to it.
struct BeamTarget : engine::Component, slowshot::ContactInterface {
    int hits = 0;
    slowshot::AttackParams last;
    void OnContact(const slowshot::AttackParams& attack) override {
        ++hits;
        last = attack;
    }
};

class LaserBossTest : public BossTest {
protected:
    // `fields` is spliced in after a trailing comma, so it must hold at least one JSON member.
    // Passing it replaces the default, so a test that gives only delayFire does not set health 50.
    Laser& MakeLaser(engine::Vec2 at = {3.0f, 0.0f}, const std::string& fields = R"("health": 50)") {
        return MakeBoss<Laser>(R"({"kind": "laser", "flip": true, )" + fields + "}", at);
    }
    /// Steps until the boss is in `s` (at most two seconds).
    bool StepUntil(const Laser& b, EState s) {
        // The state is checked before each step, so a boss already in `s` returns at once and no
        // frame is run past the change. 120 frames for two seconds means 60 frames a second. A
        // state that is not reached in time gives false, which the callers check.
        for (int i = 0; i < 120 && b.state != s; ++i) Step();
        return b.state == s;
    }
    static bool ZoneOn(const engine::Handle<slowshot::CharacterTrigger>& z) {
        return z.Get() && z->gameObject().activeSelf();
    }
    static bool BeamShown(const Laser& b) { return b.laser.Get() && b.laser->isShown(); }
    /// How far in front of its origin the right hand casts (its x offset once the beam is down).
    float RightHandReach() {
        // Uses a throwaway boss to read the skeleton's pose instead of hard-coding it. laserPos is
        // read only after ATK_1_2 is reached, and taking the difference from the boss's own x
        // makes the result usable for a boss at another position with the same facing. The boss is
        // destroyed and a frame run so that it takes no part in the caller's test.
        Laser& probe = MakeLaser();
        probe.ChangeState(static_cast<int>(EState::ATK_1_1));
        EXPECT_TRUE(StepUntil(probe, EState::ATK_1_2));
        const float reach = probe.laserPos.x - probe.transform().position().x;
        engine::Destroy(probe.gameObject());
        Step();
        return reach;
    }
    /// Something of the beam's target layers standing on the ground at x: 0.6 wide, 1.6 high.
    BeamTarget& MakeTarget(float x) {
        engine::GameObject& o = engine::GameObject::Create("Target");
        o.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Player));
        o.transform().SetPosition({x, 0.8f, 0.0f});
        o.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.6f}).SetIsTrigger(true);
        return o.AddComponent<BeamTarget>();
    }
};

TEST_F(LaserBossTest, AStagedAttackRunsWindUpHoldAndEndAndLeavesNoBeamBehind) {
    Laser& b = MakeLaser();
    EXPECT_EQ(Track(b, Laser::kTrackIdle), "start-2");
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    EXPECT_EQ(Track(b, Laser::kTrackAttack), "attak1-1");
    EXPECT_FLOAT_EQ(b.skeletonAnimation->timeScale(), Laser::kWindUpTimeScale);
    EXPECT_FALSE(BeamShown(b)) << "no beam during the wind-up";

    ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
    EXPECT_FLOAT_EQ(b.skeletonAnimation->timeScale(), 1.0f);
    EXPECT_TRUE(BeamShown(b));
    EXPECT_TRUE(b.isBeamLive);
    EXPECT_TRUE(ZoneOn(b.characterTriggerHR)) << "the raised right hand is a hit zone";
    EXPECT_FALSE(ZoneOn(b.characterTriggerHL));
    // The beam hangs from the hand, straight down, and stays on it while the hand moves.
    for (int i = 0; i < 20; ++i) {
        Step();
        // The bone is read after Step, so the beam is compared with the hand's pose of the same
        // frame. A beam placed once at the cast and then left there would fail as soon as the hand
        // moved more than 0.001.
        const engine::Vec3 hand = b.BoneWorld(b.FindBone(b.strBoneHandR));
        EXPECT_NEAR(b.laser->tfStart.x, hand.x, 1e-3f);
        EXPECT_NEAR(b.laser->tfStart.y, hand.y, 1e-3f);
        EXPECT_NEAR(b.laser->tfEnd.x, hand.x, 1e-3f);
        EXPECT_LT(b.laser->tfEnd.y, hand.y);
    }

    ASSERT_TRUE(StepUntil(b, EState::ATK_1_3));
    EXPECT_FALSE(BeamShown(b)) << "the attack's end takes its beam";
    EXPECT_FALSE(ZoneOn(b.characterTriggerHR));
    ASSERT_TRUE(StepUntil(b, EState::Idle));
    Step(20);
    EXPECT_EQ(Track(b, Laser::kTrackIdle), "idle");
    EXPECT_TRUE(TrackEmpty(b, Laser::kTrackAttack)) << "no attack pose is left on its track";
}

TEST_F(LaserBossTest, AnAttackStagedOverAnotherTakesTheFirstBeamAndCastsFromTheOtherHand) {
    Laser& b = MakeLaser();
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
    const float rightX = b.laserPos.x;
    b.ChangeState(static_cast<int>(EState::ATK_2_1));
    // No frame runs between ChangeState and these checks, so the change itself must take away the
    // old beam and zone, not a later update.
    EXPECT_FALSE(BeamShown(b)) << "no beam hangs from the hand that moved on";
    EXPECT_FALSE(ZoneOn(b.characterTriggerHR));
    ASSERT_TRUE(StepUntil(b, EState::ATK_2_2));
    EXPECT_TRUE(BeamShown(b));
    EXPECT_TRUE(ZoneOn(b.characterTriggerHL));
    EXPECT_FALSE(ZoneOn(b.characterTriggerHR));
    const engine::Vec3 left = b.BoneWorld(b.FindBone(b.strBoneHandL));
    EXPECT_NEAR(b.laserPos.x, left.x, 0.05f);
    EXPECT_GT(std::fabs(b.laserPos.x - rightX), 0.3f) << "the left hand casts where it is";
}

TEST_F(LaserBossTest, TheBeamHurtsTheFirstTargetBelowTheHandOnce) {
    const float reach = RightHandReach();
    ASSERT_LT(reach, -1.0f) << "facing the player, the hand reaches towards it";
    struct Case {
        const char* name;
        float besideHand;  // the target's centre minus the hand's x; the target is 0.6 wide
        bool hurt;
    };
    // The offsets follow from the target's half width of 0.3. At 0.45 it spans 0.15 to 0.75 from
    // the hand, so a ray straight down at 0 misses it and the one at 0.25 finds it; -0.45 mirrors
    // this. At 2.0 it spans 1.7 to 2.3, beyond all of these rays.
    const Case cases[] = {
        {"right below", 0.0f, true},
        {"found only by the side ray, 0.25 off the hand", 0.45f, true},
        {"found only by the other side ray", -0.45f, true},
        {"well beside the hand", 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float bossX = 6.0f;
        Laser& b = MakeLaser({bossX, 0.0f});
        BeamTarget& first = MakeTarget(bossX + reach + c.besideHand);
        b.ChangeState(static_cast<int>(EState::ATK_1_1));
        ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
        Step(3);
        // Three frames with the beam on the target must still give a count of 1, which shows that
        // the beam strikes once per attack and not once per frame.
        EXPECT_EQ(first.hits, c.hurt ? 1 : 0);
        if (c.hurt) {
            EXPECT_EQ(first.last.damage, 1);
            EXPECT_EQ(first.last.source, slowshot::AttackSource::Enemy);
            EXPECT_LT(first.last.direct.y, 0.0f) << "struck from above";
        }
        // isBeamLive is about hurting and BeamShown about the picture: a strike ends the first and
        // leaves the second on. After a miss the beam stays live, so the second target, placed
        // right under it, takes the hit instead.
        EXPECT_EQ(b.isBeamLive, !c.hurt);
        EXPECT_TRUE(BeamShown(b)) << "the beam shows until its attack ends";
        // Whatever passes below later in the same attack is spared once the beam has struck.
        BeamTarget& second = MakeTarget(b.laserPos.x);
        Step(3);
        EXPECT_EQ(second.hits, c.hurt ? 0 : 1);
        // Each case puts its boss at the same x, so a target left over could take the next case's
        // single strike.
        engine::Destroy(first.gameObject());
        engine::Destroy(second.gameObject());
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(LaserBossTest, AHitSwitchesTheBeamOffWhileTheAttackAnimationGoesOn) {
    Laser& b = MakeLaser({6.0f, 0.0f});
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
    ASSERT_TRUE(BeamShown(b));
    b.Contact(BossHit(b, false, 5));
    EXPECT_FALSE(BeamShown(b));
    EXPECT_FALSE(b.isBeamLive);
    EXPECT_EQ(Track(b, Laser::kTrackAttack), "attak1-2") << "the hold goes on";
    EXPECT_EQ(Track(b, Laser::kTrackHit), "hit-tt");
    // The target appears after the beam is off, at the x where it was cast, so a beam that was
    // merely hidden would still strike it.
    BeamTarget& below = MakeTarget(b.laserPos.x);
    Step(5);
    EXPECT_EQ(below.hits, 0) << "a switched-off beam hurts nothing";
}

TEST_F(LaserBossTest, ShootingTheBossDuringAnAttackCutsItShort) {
    struct Case {
        const char* name;
        EState stage;
        EState cutTo;
    };
    const Case cases[] = {
        {"right hand, in its wind-up", EState::ATK_1_1, EState::ATK_1_3},
        {"right hand, holding", EState::ATK_1_2, EState::ATK_1_3},
        {"left hand, holding", EState::ATK_2_2, EState::ATK_2_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Laser& b = MakeLaser();
        // A hold is reached by running its own wind-up, so the left-hand case starts from ATK_2_1
        // and the two right-hand cases from ATK_1_1. When the stage is the wind-up itself, no
        // frame is stepped before the shot.
        const EState windUp = c.stage == EState::ATK_2_2 ? EState::ATK_2_1 : EState::ATK_1_1;
        b.ChangeState(static_cast<int>(windUp));
        if (c.stage != windUp) {
            ASSERT_TRUE(StepUntil(b, c.stage));
        }
        // The lock has to come before the sweep: it is the line leaving a locked boss that cuts
        // the attack. The plain sweeps in the countdown test below change no state.
        LockAt(b, HitPoint(b, false));
        ASSERT_TRUE(b.isLocked);
        SweepBoss(b);  // the line leaves the locked boss
        EXPECT_EQ(b.state, c.cutTo);
        EXPECT_FALSE(b.isLocked);
        EXPECT_FALSE(BeamShown(b));
        EXPECT_FALSE(ZoneOn(b.characterTriggerHR));
        EXPECT_FALSE(ZoneOn(b.characterTriggerHL));
        Step(60);
        EXPECT_FALSE(BeamShown(b)) << "a cut wind-up casts nothing when it would have completed";
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(LaserBossTest, SweepsCountDownAndNeverFireAShot) {
    Laser& b = MakeLaser({3.0f, 0.0f}, R"("delayFire": 2)");
    EXPECT_EQ(b._delayFire, 2);
    SweepBoss(b);
    EXPECT_EQ(b._delayFire, 1);
    SweepBoss(b);
    // From a start of 2, three sweeps give 1, 0 and then 0 again, so the third one tests the lower
    // bound.
    SweepBoss(b);
    EXPECT_EQ(b._delayFire, 0) << "never below 0";
    Step(60);
    EXPECT_TRUE(EnemyShots().empty()) << "its attacks are staged, not gated";
    EXPECT_EQ(b.state, EState::Start_2);
    EXPECT_FALSE(BeamShown(b));
}

TEST_F(LaserBossTest, TheHeadRuleByMode) {
    struct Case {
        const char* name;
        GameMode mode;
        bool head;
        int damage;
        int loss;
    };
    // A head hit of 3 gives 3 x 1.5 = 4.5, and the half is dropped, so 4 is lost and 46 of 50
    // remain. In Head_Shot mode a body hit loses 0 and must leave the beam on and the hit track
    // empty.
    const Case cases[] = {
        {"Normal: a head hit of 3 takes 4", GameMode::Normal, true, 3, 4},
        {"Normal: a body hit takes its damage", GameMode::Normal, false, 3, 3},
        {"Head_Shot: a body hit changes nothing", GameMode::Head_Shot, false, 3, 0},
        {"Head_Shot: a head hit counts 1.5 times", GameMode::Head_Shot, true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        Laser& b = MakeLaser();
        b.ChangeState(static_cast<int>(EState::ATK_1_1));
        ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
        b.Contact(BossHit(b, c.head, c.damage));
        EXPECT_EQ(b.currentHealth, 50 - c.loss);
        EXPECT_EQ(BeamShown(b), c.loss == 0) << "only a damaging hit takes the beam";
        if (c.loss == 0)
            EXPECT_TRUE(TrackEmpty(b, Laser::kTrackHit));
        else
            EXPECT_EQ(Track(b, Laser::kTrackHit), "hit-tt");
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(LaserBossTest, TheDeathWinsOnceAndLeavesNothingStagedOnTheCorpse) {
    Laser& b = MakeLaser({3.0f, 0.0f}, R"("health": 10)");
    Step();
    b.ChangeState(static_cast<int>(EState::ATK_2_1));
    ASSERT_TRUE(StepUntil(b, EState::ATK_2_2));
    LockAt(b, HitPoint(b, true));
    LockAt(b, HitPoint(b, true));
    // Either hit alone is enough for 10 health. The second one reaches a boss that is already
    // dead, so the totals of 1 for the quest and the sound show that the death ran once.
    b.Contact(BossHit(b, true, 10));
    b.Contact(BossHit(b, true, 10));  // the volley's second bullet, same frame
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->State(), GameState::Win);
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    EXPECT_FALSE(BeamShown(b));
    EXPECT_FALSE(ZoneOn(b.characterTriggerHL));
    EXPECT_EQ(b.state, EState::Die);
    EXPECT_EQ(Track(b, Laser::kTrackAttack), "die");
    // A trigger the player reaches afterwards stages nothing.
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    Step(60);
    EXPECT_EQ(b.state, EState::Die);
    EXPECT_FALSE(BeamShown(b));
    EXPECT_EQ(b.hitCount, 0);
    EXPECT_EQ(b.bulletCount, 0);
}

TEST_F(LaserBossTest, TheReviveCalmsTheBossAndKeepsItsHealth) {
    Laser& b = MakeLaser();
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
    b.Contact(BossHit(b, false, 12));
    // The hit took the first beam, so a second attack is run to give Reborn a live beam and zone
    // to clear. Health is 50 - 12 = 38 by then.
    b.ChangeState(static_cast<int>(EState::ATK_1_1));
    ASSERT_TRUE(StepUntil(b, EState::ATK_1_2));
    b.Reborn({-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(b.currentHealth, 38) << "health is not restored";
    EXPECT_FALSE(BeamShown(b));
    EXPECT_FALSE(b.isBeamLive);
    EXPECT_FALSE(ZoneOn(b.characterTriggerHR));
    EXPECT_EQ(b.state, EState::Idle);
    EXPECT_EQ(Track(b, Laser::kTrackIdle), "idle");
    EXPECT_TRUE(TrackEmpty(b, Laser::kTrackAttack));
    Step(120);
    EXPECT_FALSE(BeamShown(b)) << "the cleared wind-up casts nothing later";
}

TEST_F(LaserBossTest, TheCinematicIsGreetedWithTheStart) {
    Laser& b = MakeLaser();
    slowshot::ICinema& cinema = b;
    cinema.OnTargetReached(0);
    EXPECT_EQ(Track(b, Laser::kTrackIdle), "start");
    EXPECT_EQ(QueuedOn(b, Laser::kTrackIdle), "idle");
    // The later callbacks must leave the track alone: the start animation stays current, and the
    // queued idle, not these calls, is what follows it.
    cinema.OnTargetHoldFinished(0);
    cinema.OnFinished();
    EXPECT_EQ(Track(b, Laser::kTrackIdle), "start");
}

}  // namespace
}  // namespace combat_test
