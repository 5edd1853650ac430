// The bat boss: woken by the aim line, it lunges through the gate and its claw strikes at the
// attack's event; a hit cuts the lunge, a dead bat only counts bullets.

#include <gtest/gtest.h>

#include "boss_fixtures.h"
#include "combat/boss_bat.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"

namespace combat_test {
namespace {

using slowshot::GameMode;
using slowshot::GameState;
using Bat = slowshot::BatBoss;

class BatBossTest : public BossTest {
protected:
    // The argument replaces the default fields, so a test that passes its own must name the health
    // if it needs a certain value. It must not be empty, because the text before it ends in a
    // comma and the entry would no longer be valid JSON.
    Bat& MakeBat(const std::string& fields = R"("health": 50)") {
        Bat& b = MakeBoss<Bat>(R"({"kind": "bat", "flip": true, )" + fields + "}", {3.0f, 0.5f});
        StartRunning();
        return b;
    }
    /// Steps until the lunge plays on the attack track (at most a second).
    bool StepUntilLunge(const Bat& b) {
        for (int i = 0; i < 60 && Track(b, Bat::kTrackAttack) != "attack2"; ++i) Step();
        // The track is read once more after the loop, so a lunge that begins on the last of the 60
        // steps still counts.
        return Track(b, Bat::kTrackAttack) == "attack2";
    }
};

// The line's entry and exit are sent apart here, not through SweepBoss, to test what happens
// between them. The entry alone wakes the bat, and 30 frames later the player must still be alive.
// Only the exit works off the single step of delayFire and lets the lunge go.
TEST_F(BatBossTest, TheAimLineWakesItAndTheGateLetsTheLungeStrike) {
    Bat& b = MakeBat();
    EXPECT_EQ(Track(b, Bat::kTrackIdle), "start");
    EXPECT_EQ(QueuedOn(b, Bat::kTrackIdle), "idle");
    for (auto& z : b.characterTriggers) z->OnRaycastIn();
    EXPECT_EQ(Track(b, Bat::kTrackAttack), "attack1") << "woken, tense";
    EXPECT_EQ(Track(b, Bat::kTrackAim), "aim");
    EXPECT_TRUE(b.isTarget);
    Step(30);
    EXPECT_FALSE(player->isDie()) << "no lunge before the sweep has passed (delayFire 1)";
    for (auto& z : b.characterTriggers) z->OnRaycastOut();
    ASSERT_TRUE(StepUntilLunge(b));
    EXPECT_EQ(audio.Played(slowshot::sounds::BatBossAttack), 1);
    Step(60);
    EXPECT_TRUE(player->isDie()) << "the claw struck at the event";
}

TEST_F(BatBossTest, ItNeverLungesWhileABulletIsLockedOnIt) {
    Bat& b = MakeBat();
    for (auto& z : b.characterTriggers) z->OnRaycastIn();
    // The lock comes while the line is still on the bat, so the exit that follows finds a bullet
    // on its way and leaves the count at 1.
    LockAt(b, HitPoint(b, false));
    for (auto& z : b.characterTriggers) z->OnRaycastOut();
    // These 90 frames are longer than the 60 in which StepUntilLunge expects a lunge, so a late
    // one would be seen as well.
    Step(90);
    EXPECT_FALSE(TrackEmpty(b, Bat::kTrackAttack));
    EXPECT_NE(Track(b, Bat::kTrackAttack), "attack2");
    EXPECT_FALSE(player->isDie());
    EXPECT_EQ(b._delayFire, 1) << "a locked sweep counts nothing";
}

// The hit lands on the frame where the lunge is first seen, ahead of the attack's event. The 90
// frames afterwards outlast the 60 in which an uncut lunge kills the player.
TEST_F(BatBossTest, AHitBeforeTheStrikeCutsTheLunge) {
    Bat& b = MakeBat();
    SweepBoss(b);
    ASSERT_TRUE(StepUntilLunge(b));
    b.Contact(BossHit(b, false, 10));
    EXPECT_TRUE(TrackEmpty(b, Bat::kTrackAttack)) << "the attack is interrupted";
    EXPECT_TRUE(TrackEmpty(b, Bat::kTrackAim));
    EXPECT_EQ(Track(b, Bat::kTrackHit), "hit");
    EXPECT_EQ(audio.Played(slowshot::sounds::BatBossHit), 1);
    Step(90);
    EXPECT_FALSE(player->isDie()) << "the strike never came";
}

// The hits come without a lock, so the health rule is tested apart from the volley. A head hit of
// 3 gives 4.5, cut to 4, and leaves 46. The hit sound has to follow the loss: once when health is
// taken, not at all when the hit changes nothing.
TEST_F(BatBossTest, TheHeadRuleByMode) {
    struct Case {
        const char* name;
        GameMode mode;
        bool head;
        int loss;
    };
    const Case cases[] = {
        {"Normal: a head hit of 3 takes 4", GameMode::Normal, true, 4},
        {"Normal: a body hit takes 3", GameMode::Normal, false, 3},
        {"Head_Shot: a body hit changes nothing", GameMode::Head_Shot, false, 0},
        {"Head_Shot: a head hit takes 4", GameMode::Head_Shot, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        Bat& b = MakeBoss<Bat>(R"({"kind": "bat", "health": 50})", {3.0f, 0.5f});
        b.Contact(BossHit(b, c.head, 3));
        EXPECT_EQ(b.currentHealth, 50 - c.loss);
        EXPECT_EQ(audio.Played(slowshot::sounds::BatBossHit), c.loss > 0 ? 1 : 0);
        audio.sounds.clear();
        engine::Destroy(b.gameObject());
        Step();
    }
}

// Three locks make a volley of three. The first hit kills, and the next two must still be counted,
// so that hitCount reaches 3 and both counters go back to 0. On a living bat a closed volley
// queues the start animation, which a dead one must not do.
TEST_F(BatBossTest, AHitOnTheDeadBatOnlyCounts) {
    Bat& b = MakeBat(R"("health": 10)");
    LockAt(b, HitPoint(b, true));
    LockAt(b, HitPoint(b, true));
    LockAt(b, HitPoint(b, true));
    b.Contact(BossHit(b, true, 10));
    ASSERT_TRUE(b.isDie());
    EXPECT_EQ(gm->State(), GameState::Win);
    EXPECT_EQ(Track(b, Bat::kTrackIdle), "die");
    b.Contact(BossHit(b, true, 10));
    b.Contact(BossHit(b, true, 10));  // the volley's last bullet
    EXPECT_EQ(b.hitCount, 0);
    EXPECT_EQ(b.bulletCount, 0);
    EXPECT_TRUE(TrackEmpty(b, Bat::kTrackAttack)) << "no start queued on the corpse";
    EXPECT_EQ(QueuedOn(b, Bat::kTrackAttack), "");
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    b.ChangeState(static_cast<int>(Bat::EState::Attack1));
    EXPECT_TRUE(TrackEmpty(b, Bat::kTrackAttack)) << "a staged state plays nothing on the corpse";
}

// With one lock, the first hit already closes the volley. QueuedOn looks at the entry after the
// current one, so the start animation is expected to be waiting its turn on the attack track.
TEST_F(BatBossTest, AVolleyThatHitsTheLivingBatWakesItAgain) {
    Bat& b = MakeBat();
    LockAt(b, HitPoint(b, false));
    b.Contact(BossHit(b, false, 5));
    EXPECT_EQ(b.hitCount, 0) << "the volley closed";
    EXPECT_EQ(QueuedOn(b, Bat::kTrackAttack), "start");
}

// The hit of 12 leaves 38 of 50, and the sweep takes the gate from 1 to 0. The revive must set the
// gate back to its full count but leave the 38 as it is.
TEST_F(BatBossTest, TheReviveRearmsTheGateAndKeepsTheHealth) {
    Bat& b = MakeBat();
    b.Contact(BossHit(b, false, 12));
    SweepBoss(b);
    EXPECT_EQ(b._delayFire, 0);
    b.Reborn({-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(b.currentHealth, 38);
    EXPECT_EQ(b._delayFire, b.delayFire);
    EXPECT_FALSE(b.isFire);
}

}  // namespace
}  // namespace combat_test
