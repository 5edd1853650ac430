// The stone giant: staged wind-ups turn into two hand slams and a throw at the player's predicted
// position; a hit interrupts a wind-up and leaves no attack over the idle.

#include <gtest/gtest.h>

#include <string>

#include "boss_fixtures.h"
#include "combat/boss_stone.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "engine/camera/camera.h"

namespace combat_test {
namespace {

using slowshot::BossStone;
using slowshot::GameMode;
using slowshot::GameState;
using EState = BossStone::EState;

// Tests drive the giant by hand: ChangeState puts it into a wind-up, a sweep and some frames open
// the gate, and then the state, the tracks, the shots and the sounds are read.
class StoneBossTest : public BossTest {
protected:
    StoneBossTest() {
        GivePlayerHitZone();
        // The record goes into the last weapon group, so the base fixture must have created at
        // least one group by the time this body runs.
        catalogue.weaponGroups.back().weaponDataCollection.push_back(
            EnemyRecord(slowshot::ItemID::WEAPON_BOSS_FLYING_STONE, "Bullets/BossStone", 12.0f));
    }
    /// The giant facing the player; at 0 the player (x -5) is in reach of its slams.
    BossStone& MakeGiant(float at = 0.0f, int health = 40, const std::string& extra = "") {
        // The extra text is pasted straight after the health number, so it has to start with a
        // comma: `, "delayFire": 2` gives a record ending in `"health": 40, "delayFire": 2}`.
        return MakeBoss<BossStone>(
            R"({"kind": "stone", "flip": true, "health": )" + std::to_string(health) + extra + "}",
            {at, 0.0f});
    }
    // One sweep meets the gate of a giant with the default delayFire, and the ten frames carry it
    // past the cool-down that would still hold the attack after two.
    void OpenGate(BossStone& b) {
        SweepBoss(b);
        Step(10);
    }
    // Hides the shots still in flight, so that the next case counts its own throw from zero.
    void DropShots() {
        for (slowshot::BaseBullet* s : EnemyShots()) s->OnHide();
    }
};

TEST_F(StoneBossTest, TheGateAndItsCoolDown) {
    struct Case {
        const char* name;
        int delayFire;
        int sweeps;
        bool locked;
        bool attacks;
    };
    // The last row has delayFire 0 and no sweep, so once the cool-down has run out the lock is the
    // one thing left to hold the attack.
    const Case cases[] = {
        {"no sweep yet", 1, 0, false, false},
        {"delayFire 1: one sweep", 1, 1, false, true},
        {"delayFire 2: one sweep is not enough", 2, 1, false, false},
        {"a locked giant holds its attack", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At x 8 the giant's hands don't reach the player, so a row that does attack can't kill
        // the player for the rows after it.
        BossStone& b = MakeGiant(8.0f, 40, R"(, "delayFire": )" + std::to_string(c.delayFire));
        b.ChangeState(EState::ATK_4_1);
        if (c.locked) LockAt(b, HitPoint(b, false));
        for (int i = 0; i < c.sweeps; ++i) SweepBoss(b);
        // Two frames lie inside the cool-down, so even the row whose sweep has met delayFire must
        // still be winding up here.
        Step(2);
        EXPECT_EQ(b.state, EState::ATK_4_1) << "the cool-down holds it";
        Step(10);
        // Comparing with c.attacks checks both directions: a gate that opens too early fails as
        // surely as one that stays shut. State and track have to agree.
        EXPECT_EQ(b.state == EState::ATK_4_3, c.attacks);
        EXPECT_EQ(Track(b, BossStone::kTrackAttack) == "attack4-3", c.attacks);
        // Destruction takes effect at the end of a frame, so a step is needed before the next row
        // makes its giant.
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(StoneBossTest, TheThrowLeavesAsTheGateOpensAimedAhead) {
    // The gate must lead to the same throw from either stage of the wind-up.
    for (EState windUp : {EState::ATK_6_1, EState::ATK_6_2}) {
        SCOPED_TRACE(static_cast<int>(windUp));
        BossStone& b = MakeGiant(8.0f);
        b.ChangeState(windUp);
        SweepBoss(b);
        Step(10);  // past the cool-down
        ASSERT_EQ(b.state, EState::ATK_6_3);
        ASSERT_EQ(EnemyShots().size(), 1u) << "thrown with the gate, not on an animation event";
        // The direction is read before the long step below, because the boulder may be gone by the
        // end of it.
        const slowshot::BaseBullet& boulder = *EnemyShots().front();
        EXPECT_LT(boulder.transform().right().x, 0.0f) << "towards the player";
        EXPECT_EQ(audio.Played(slowshot::sounds::StoneBossThrow), 1);
        Step(30);
        // One shot or none passes, since the boulder may have left by now; a second throw would
        // make it two.
        EXPECT_EQ(EnemyShots().size() <= 1u, true) << "one throw per gate";
        DropShots();
        // Without this the second wind-up would find the first one's throw in the log and count
        // two.
        audio.sounds.clear();
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(StoneBossTest, TheSweepStrikesInReachWithItsOwnSound) {
    BossStone& b = MakeGiant(0.0f);
    b.ChangeState(EState::ATK_4_2);
    OpenGate(b);
    // The slam is already striking when the gate has opened; the forty frames that follow give the
    // hands time to reach the player.
    ASSERT_TRUE(b.isStriking());
    Step(40);
    EXPECT_TRUE(player->isDie());
    // The hit clears isFire. A slam that misses leaves it set, as
    // TheHandsStrikeOnlyWhileTheSlamPlays shows.
    EXPECT_FALSE(b.isFire);
    EXPECT_NE(b._targetColl.Get(), nullptr);
    EXPECT_EQ(audio.Played(slowshot::sounds::StoneBossSlam2), 1) << "slam 4's impact";
    // Checking that the other slam's sound stayed silent catches the two being swapped.
    EXPECT_EQ(audio.Played(slowshot::sounds::StoneBossSlam), 0);
}

TEST_F(StoneBossTest, TheSmashStrikesInReachWithItsOwnSound) {
    BossStone& b = MakeGiant(0.0f);
    // Starts one stage earlier than the next test, which begins at ATK_1_2; the gate leads on to
    // the slam from both.
    b.ChangeState(EState::ATK_1_1);
    OpenGate(b);
    Step(40);
    EXPECT_TRUE(player->isDie());
    EXPECT_EQ(audio.Played(slowshot::sounds::StoneBossSlam), 1);
}

// A slam that found nothing leaves the flag set and the state naming the slam; once the slam is
// over, hands in reach of the player strike nothing.
TEST_F(StoneBossTest, TheHandsStrikeOnlyWhileTheSlamPlays) {
    BossStone& b = MakeGiant(8.0f);
    b.ChangeState(EState::ATK_1_2);
    OpenGate(b);
    Step(200);  // the slam out of reach, and its end
    ASSERT_TRUE(b.isFire);
    ASSERT_EQ(b.state, EState::ATK_1_3);
    EXPECT_FALSE(b.isStriking());
    EXPECT_TRUE(IsEmpty(Track(b, BossStone::kTrackAttack)));
    // This is the spot from which the slams in the tests above kill, so the player's survival
    // can't be put down to distance.
    b.transform().SetPosition({0.0f, 0.0f, 0.0f});  // the player now within a hand's reach
    Step(30);
    EXPECT_FALSE(player->isDie());
}

TEST_F(StoneBossTest, AHitInterruptsAWindUpAndLeavesNoAttackRunning) {
    struct Case {
        const char* name;
        EState windUp;
        EState after;
        const char* attackTrack;  // what the attack track plays right after the hit
    };
    // The slams have an interrupted state with its own ending animation. The throw has none, so
    // its state stays ATK_6_2, which is what lets a later gate still throw.
    const Case cases[] = {
        {"slam 1's hold", EState::ATK_1_2, EState::ATK_1_2_1, "attack1-2-1"},
        {"slam 4's wind-up", EState::ATK_4_1, EState::ATK_4_2_1, "attack4-2-1"},
        {"the throw's hold: back to idle, state kept", EState::ATK_6_2, EState::ATK_6_2, "attack6-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossStone& b = MakeGiant(8.0f);
        b.ChangeState(c.windUp);
        Step();
        // The contact is delivered directly and no frame passes before the checks, so they see
        // what the hit itself did: 40 - 5 leaves 35.
        b.Contact(BossHit(b, false, 5));
        EXPECT_EQ(b.currentHealth, 35);
        EXPECT_EQ(b.state, c.after);
        EXPECT_EQ(Track(b, BossStone::kTrackHit), "hit");
        EXPECT_EQ(Track(b, BossStone::kTrackIdle), "idle");
        EXPECT_EQ(QueuedOn(b, BossStone::kTrackAttack), "") << "no hold queued behind the ending";
        // Ninety frames outlast both the ending and the hit animation, after which the two tracks
        // must be empty.
        Step(90);
        EXPECT_TRUE(IsEmpty(Track(b, BossStone::kTrackAttack))) << "no attack left over the idle";
        EXPECT_TRUE(IsEmpty(Track(b, BossStone::kTrackHit)));
        if (c.windUp == EState::ATK_6_2) {
            OpenGate(b);
            EXPECT_EQ(EnemyShots().size(), 1u) << "the next gate still throws";
            DropShots();
        }
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(StoneBossTest, TheHeadRuleByMode) {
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
        BossStone& b = MakeGiant(8.0f);
        b.ChangeState(EState::ATK_4_2);
        b.Contact(BossHit(b, c.head, 5));
        EXPECT_EQ(b.currentHealth, 40 - c.loss);
        // The check works both ways: the Head_Shot body hit costs nothing, so that giant must
        // still be in ATK_4_2.
        EXPECT_EQ(b.state == EState::ATK_4_2_1, c.loss > 0) << "only a damaging hit interrupts";
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(StoneBossTest, TheDeathTailCountsOnceAndZoomsOut) {
    BossStone& b = MakeGiant(8.0f, 10);
    b.ChangeState(EState::ATK_6_1);
    Step();
    // Two locks, one for each of the two bullets whose contacts follow.
    LockAt(b, HitPoint(b, true));
    LockAt(b, HitPoint(b, true));
    b.Contact(BossHit(b, true, 10));
    // The first contact already takes the health from 10 to nothing. The second must not count the
    // kill, play the death sound or win the level again.
    b.Contact(BossHit(b, true, 10));  // the volley's second bullet in the same frame
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(b.state, EState::Die);
    EXPECT_EQ(Track(b, BossStone::kTrackAttack), "die");
    EXPECT_TRUE(IsEmpty(Track(b, BossStone::kTrackHit)));
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->State(), GameState::Win);
    // A dead giant refuses a new state, so the death animation keeps the attack track.
    b.ChangeState(EState::ATK_1_1);
    EXPECT_EQ(Track(b, BossStone::kTrackAttack), "die") << "nothing staged on the corpse";
    Step(90);
    EXPECT_NEAR(camera->cam->orthographicSize, 9.0f, 0.01f);
}

TEST_F(StoneBossTest, TheReviveAtItsLevel) {
    gm->mapManager = maps;
    EXPECT_FALSE(gm->IsCanRevive()) << "an ordinary level without a checkpoint: no revive";
    map->SetBossMap(true);
    EXPECT_TRUE(gm->IsCanRevive());
    BossStone& b = MakeGiant(0.0f);
    // The hit lands before the wind-up starts, so it interrupts nothing and just lowers the health
    // from 40 to 34.
    b.Contact(BossHit(b, false, 6));
    b.ChangeState(EState::ATK_1_1);
    OpenGate(b);
    Step(40);
    ASSERT_TRUE(player->isDie());
    b.Reborn({-5.0f, 0.0f, 0.0f});
    // A revive keeps the damage already done: the health stays at 34 and doesn't return to 40.
    EXPECT_EQ(b.currentHealth, 34);
    EXPECT_FALSE(b.isFire);
    // The sweep in OpenGate used up the count, so the revive has to set it back to its starting
    // value.
    EXPECT_EQ(b._delayFire, b.delayFire);
}

}  // namespace
}  // namespace combat_test
