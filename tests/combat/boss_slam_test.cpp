// The slam giant: its wind-ups turn into slams when the gate opens, a hand in reach strikes the
// player, a hit interrupts a wind-up, and the slam's speed never outlives the slam.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss_fixtures.h"
#include "combat/boss_slam.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "engine/camera/camera.h"

namespace combat_test {
namespace {

using slowshot::GameMode;
using slowshot::GameState;
using slowshot::SlamBoss;
using EState = SlamBoss::EState;

class SlamBossTest : public BossTest {
protected:
    SlamBossTest() { GivePlayerHitZone(); }
    /// The giant facing the player; `at` 0 puts the player (x -5) in reach of every slam, 8 out
    /// of reach of all of them (and still on screen).
    SlamBoss& MakeGiant(float at = 0.0f, const std::string& extra = "", int health = 40) {
        return MakeBoss<SlamBoss>(
            R"({"kind": "slam", "flip": true, "health": )" + std::to_string(health) + extra + "}",
            {at, 0.0f});
    }
    /// A slam from `windUp` with the player in reach: struck once, from the giant's side.
    void ExpectSlamStrikes(EState windUp) {
        SlamBoss& b = MakeGiant(0.0f);
        b.ChangeState(windUp);
        OpenGate(b);
        Step(30);  // the slam lands
        EXPECT_TRUE(player->isDie());
        EXPECT_FALSE(b.isFire) << "a slam strikes once";
        EXPECT_NE(b._targetColl.Get(), nullptr);
        EXPECT_FLOAT_EQ(std::abs(b.attackParams.direct.x), 1.0f) << "struck sideways, from the hand's side";
    }
    /// One sweep, then past the cool-down: the gate has opened.
    void OpenGate(SlamBoss& b) {
        SweepBoss(b);
        Step(10);
    }
};

TEST_F(SlamBossTest, TheFirstSlamComesFromTheInitialWindUpWhenTheGateOpens) {
    SlamBoss& b = MakeGiant(8.0f);
    ASSERT_TRUE(b.IsVisible());
    EXPECT_EQ(b.state, EState::ATK_1_1) << "no trigger staged anything yet";
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");
    SweepBoss(b);
    Step(2);
    EXPECT_EQ(b.state, EState::ATK_1_1) << "the cool-down holds the slam";
    Step(8);
    EXPECT_EQ(b.state, EState::ATK_1_3);
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "attack1-3");
    EXPECT_TRUE(b.isFire);
    EXPECT_TRUE(b.isStriking());
    EXPECT_FLOAT_EQ(b.TimeScale(), SlamBoss::kSlamTimeScale);
    EXPECT_EQ(audio.Played(slowshot::sounds::SlamBossSlam), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::SlamBossLaugh), 1) << "the laugh came with the first sight";
}

TEST_F(SlamBossTest, TheGateAndItsCoolDown) {
    struct Case {
        const char* name;
        int delayFire;
        int sweeps;
        bool locked;
        bool slams;
    };
    const Case cases[] = {
        {"no sweep yet", 1, 0, false, false},
        {"delayFire 1: one sweep", 1, 1, false, true},
        {"delayFire 2: one sweep is not enough", 2, 1, false, false},
        {"delayFire 2: two sweeps", 2, 2, false, true},
        {"a locked giant holds its slam", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlamBoss& b = MakeGiant(8.0f, R"(, "delayFire": )" + std::to_string(c.delayFire));
        b.ChangeState(static_cast<int>(EState::ATK_2_1));
        if (c.locked) LockAt(b, HitPoint(b, false));
        for (int i = 0; i < c.sweeps; ++i) SweepBoss(b);
        Step(12);
        EXPECT_EQ(b.state == EState::ATK_2_3, c.slams);
        EXPECT_EQ(b.isFire, c.slams);
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(SlamBossTest, TheNearHandsSmashStrikesInReach) { ExpectSlamStrikes(EState::ATK_1_1); }
TEST_F(SlamBossTest, TheFarHandsSweepStrikesInReach) { ExpectSlamStrikes(EState::ATK_2_2); }
TEST_F(SlamBossTest, TheDoubleHammerStrikesInReach) { ExpectSlamStrikes(EState::ATK_3_1); }

// A boss level always offers a revive while the allowance lasts; the giant fights on with the
// health it has left, its gate armed afresh.
TEST_F(SlamBossTest, TheReviveAtItsLevel) {
    gm->mapManager = maps;
    EXPECT_FALSE(gm->IsCanRevive()) << "an ordinary level without a checkpoint: no revive";
    map->SetBossMap(true);
    EXPECT_TRUE(gm->IsCanRevive());
    SlamBoss& b = MakeGiant(0.0f);
    b.Contact(BossHit(b, false, 6));
    b.ChangeState(EState::ATK_2_1);
    OpenGate(b);
    Step(40);
    ASSERT_TRUE(player->isDie());
    b.Reborn({-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(b.currentHealth, 34);
    EXPECT_FALSE(b.isFire);
    EXPECT_EQ(b._delayFire, b.delayFire);
}

TEST_F(SlamBossTest, ASlamOutOfReachHurtsNothingAndRunsFastUntilItEnds) {
    SlamBoss& b = MakeGiant(8.0f);
    OpenGate(b);
    ASSERT_TRUE(b.isStriking());
    Step(12);
    EXPECT_FALSE(player->isDie());
    EXPECT_TRUE(b.isFire) << "nothing found: the slam stays under way";
    EXPECT_FLOAT_EQ(b.TimeScale(), SlamBoss::kSlamTimeScale);
    Step(40);  // 2.6 s of slam at 5 times speed
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");
    EXPECT_FLOAT_EQ(b.TimeScale(), 1.0f);
}

// The flag set in any state but a slam's (the gate opening after a slam, after an interrupt or
// with no wind-up staged) neither speeds the idle up nor lets the hands strike.
TEST_F(SlamBossTest, TheSlamsSpeedAndHandsOnlyDuringTheSlam) {
    SlamBoss& b = MakeGiant(0.0f, R"(, "delayFire": 2)");
    b.ChangeState(EState::ATK_1_3);  // a slam staged by a trigger, not by the gate
    Step(40);
    EXPECT_FALSE(player->isDie()) << "no gate, no strike";
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");
    EXPECT_EQ(b.state, EState::ATK_1_3) << "the state stays the finished slam";
    SweepBoss(b);
    SweepBoss(b);
    Step(10);
    EXPECT_TRUE(b.isFire) << "the gate passed";
    EXPECT_FALSE(b.isStriking());
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_FLOAT_EQ(b.TimeScale(), 1.0f) << "frame " << i << ": the idle races";
    }
    EXPECT_FALSE(player->isDie()) << "the idle's hands strike nothing";
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");

    // A trigger that stages a wind-up mid-slam ends the slam's speed with it.
    b.ChangeState(EState::ATK_2_1);
    SweepBoss(b);
    SweepBoss(b);
    Step(10);
    ASSERT_TRUE(b.isStriking());
    b.ChangeState(EState::ATK_3_1);
    Step();
    EXPECT_FALSE(b.isStriking());
    EXPECT_FLOAT_EQ(b.TimeScale(), 1.0f);
}

TEST_F(SlamBossTest, AHitInterruptsAWindUpAndLeavesNoAttackRunning) {
    struct Case {
        const char* name;
        EState windUp;
        EState ending;
        const char* endingAnim;
    };
    const Case cases[] = {
        {"attack 1 wind-up", EState::ATK_1_1, EState::ATK_1_2_1, "attack1-2-1"},
        {"attack 2 hold", EState::ATK_2_2, EState::ATK_2_2_1, "attack2-2-1"},
        {"attack 3 wind-up", EState::ATK_3_1, EState::ATK_3_2_1, "attack3-2-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlamBoss& b = MakeGiant(8.0f);
        b.ChangeState(c.windUp);
        Step();
        b.Contact(BossHit(b, false, 5));
        EXPECT_EQ(b.currentHealth, 35);
        EXPECT_EQ(b.state, c.ending);
        EXPECT_EQ(Track(b, SlamBoss::kTrackBody), c.endingAnim);
        EXPECT_EQ(Track(b, SlamBoss::kTrackHit), "hit");
        EXPECT_EQ(QueuedOn(b, SlamBoss::kTrackBody), "") << "no hold queued behind the ending";
        EXPECT_GT(audio.Played(slowshot::sounds::SlamBossHit), 0);
        Step(90);
        EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");
        EXPECT_TRUE(IsEmpty(Track(b, SlamBoss::kTrackHit))) << "the reaction left its track";
        // The gate opening now finds no wind-up: nothing slams.
        SweepBoss(b);
        Step(40);
        EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "idle");
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(SlamBossTest, TheHeadRuleByMode) {
    struct Case {
        const char* name;
        GameMode mode;
        bool head;
        int loss;
    };
    const Case cases[] = {
        {"Normal: head hit of 5 takes 7", GameMode::Normal, true, 7},
        {"Normal: body hit takes 5", GameMode::Normal, false, 5},
        {"Head_Shot: body hit changes nothing", GameMode::Head_Shot, false, 0},
        {"Head_Shot: head hit takes 7", GameMode::Head_Shot, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        SlamBoss& b = MakeGiant(8.0f);
        b.ChangeState(EState::ATK_1_2);
        b.Contact(BossHit(b, c.head, 5));
        EXPECT_EQ(b.currentHealth, 40 - c.loss);
        EXPECT_EQ(b.state == EState::ATK_1_2_1, c.loss > 0) << "only a damaging hit interrupts";
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(SlamBossTest, TheDeathTailCountsOnceAndZoomsOut) {
    SlamBoss& b = MakeGiant(8.0f, "", 10);
    b.ChangeState(EState::ATK_2_2);
    Step();
    LockAt(b, HitPoint(b, false));
    LockAt(b, HitPoint(b, false));
    b.Contact(BossHit(b, false, 10));
    b.Contact(BossHit(b, false, 10));  // the volley's second bullet in the same frame
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(b.state, EState::Die);
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "die");
    EXPECT_TRUE(IsEmpty(Track(b, SlamBoss::kTrackHit))) << "no hit reaction on the corpse";
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->State(), GameState::Win);
    b.ChangeState(EState::ATK_1_1);  // a trigger behind the dead giant
    EXPECT_EQ(Track(b, SlamBoss::kTrackBody), "die");
    Step(90);
    EXPECT_NEAR(camera->cam->orthographicSize, 9.0f, 0.01f);
    EXPECT_FLOAT_EQ(b.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace combat_test
