// The spider boss: every hit a head hit, the tail's strike through the gate, the strike zone that
// only kills while the strike is live, the staging of its paths and state lists, and its death.

#include <gtest/gtest.h>

#include <string>

#include "boss_fixtures.h"
#include "combat/boss_spider.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "level/map_actions.h"

namespace combat_test {
namespace {

using slowshot::GameMode;
using slowshot::GameState;
using slowshot::SpiderBoss;
using S = SpiderBoss::EState;

// The state's numeric value is the index into animAssets, so the list must have an entry at every
// state asked for here.
std::string Anim(const SpiderBoss& b, S state) { return b.animAssets[static_cast<size_t>(state)]; }

class SpiderBossTest : public BossTest {
protected:
    SpiderBossTest() { slowshot::RegisterBossMapTypes(); }

    // `fields` goes in right after the kind, so a non-empty one must begin with a comma. SetBoss
    // links the boss to the map, through which the tests' "boss." actions are invoked.
    SpiderBoss& MakeSpider(const std::string& fields = "", engine::Vec2 at = {3.0f, 0.0f}) {
        SpiderBoss& b = MakeBoss<SpiderBoss>(R"({"kind": "spider")" + fields + "}", at);
        map->SetBoss(engine::Handle<slowshot::UpdateMonoBeha>(&b));
        return b;
    }
    // The tail has a skeleton of its own, so the stinger's animation is read here and not from the
    // boss's tracks.
    static std::string TailTrack(const SpiderBoss& b) {
        return CurrentName(b.tail->skeletonAnimation->state(), 0);
    }
    static std::string TailQueued(const SpiderBoss& b) {
        auto entry = b.tail->skeletonAnimation->state()->GetCurrent(0);
        auto next = entry ? entry->next() : nullptr;
        return next ? next->animationName() : "";
    }
    /// The aim line leaves, the cool-down passes and the stinger comes out (its "attack" event).
    void StrikeAfterSweep(SpiderBoss& b) {
        SweepBoss(b);
        Step(6 + 24);
    }
};

TEST_F(SpiderBossTest, EveryHitCountsAsAHeadHitInBothModes) {
    for (GameMode mode : {GameMode::Normal, GameMode::Head_Shot}) {
        for (bool head : {true, false}) {
            SCOPED_TRACE(std::string(mode == GameMode::Normal ? "Normal" : "Head_Shot") +
                         (head ? " head" : " body"));
            profile.mode = mode;
            SpiderBoss& b = MakeSpider(R"(, "health": 50)");
            LockAt(b, HitPoint(b, head));
            EXPECT_EQ(b.bulletCount, 1) << "any lock counts, no head test";
            b.Contact(BossHit(b, head, 3));
            EXPECT_EQ(b.currentHealth, 46) << "3 x 1.5 truncated";
            EXPECT_GE(audio.Played(slowshot::sounds::HeadShot), 1);
            EXPECT_GE(audio.Played(slowshot::sounds::SpiderBossHit), 1);
            EXPECT_EQ(Track(b, SpiderBoss::kTrackHit), Anim(b, S::Hit));
            // Sounds recorded so far are cleared so that the next pass must play its own; without
            // this the at-least-1 checks would pass on the first pass's sounds.
            audio.sounds.clear();
            // The tail is a separate object reached through the boss, so it is destroyed first,
            // while `b` can still be used.
            engine::Destroy(b.tail->gameObject());
            engine::Destroy(b.gameObject());
            Step();
        }
    }
}

TEST_F(SpiderBossTest, TheGateSendsTheTailUnderThePlayersNextPositionAfterTheCoolDown) {
    SpiderBoss& b = MakeSpider();
    ASSERT_TRUE(b.IsVisible());
    EXPECT_EQ(Track(b, SpiderBoss::kTrackBody), Anim(b, S::End)) << "it waits crouched";
    EXPECT_EQ(TailTrack(b), "start-attack1") << "the stinger hides under the ground";
    Step(20);
    EXPECT_EQ(TailTrack(b), "start-attack1") << "no strike before a sweep has left it";
    SweepBoss(b);
    Step(2);
    EXPECT_EQ(TailTrack(b), "start-attack1") << "the cool-down holds the strike";
    // Taken 2 frames after the sweep, while the strike is still held, so the tail's position is
    // compared within 0.2 and not exactly. After 6 more frames, 8 in all, the cool-down is over.
    const engine::Vec3 aimed = map->NextPos(SpiderBoss::kLeadSeconds);
    Step(6);
    EXPECT_TRUE(b.isFire);
    EXPECT_EQ(TailTrack(b), "attack-1");
    EXPECT_EQ(TailQueued(b), "attack-2");
    EXPECT_NEAR(b.tail->transform().position().x, aimed.x, 0.2f);
    // Struck once; no second strike until the line has swept it again.
    Step(90);
    EXPECT_TRUE(b.isFire);
    EXPECT_NE(TailTrack(b), "attack-1");
}

TEST_F(SpiderBossTest, TheStrikeKillsOnlyWhileItIsLive) {
    SpiderBoss& b = MakeSpider();
    b.KillPlayer();
    EXPECT_FALSE(player->isDie()) << "before any strike";
    // Swept and re-armed (the line is over it again) before the stinger comes out: harmless.
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    // Calling the zones directly puts the line back over the boss without ending the sweep, which
    // drops isFire although the strike has already been sent. The 30 frames then let that strike
    // play out without a kill.
    for (auto& z : b.characterTriggers) z->OnRaycastIn();
    EXPECT_FALSE(b.isFire);
    Step(30);
    EXPECT_FALSE(player->isDie()) << "a re-armed boss strikes for nothing";
    // The line now leaves again, which completes the second sweep; 40 frames cover its cool-down
    // and strike.
    for (auto& z : b.characterTriggers) z->OnRaycastOut();
    Step(40);
    EXPECT_TRUE(player->isDie()) << "the next strike, left live, kills the player standing on it";
    EXPECT_GE(audio.Played(slowshot::sounds::SpiderBossAttack), 1);
}

TEST_F(SpiderBossTest, AHitDuringAStrikeSendsTheStingerBackAndLeavesNoAttackRunning) {
    SpiderBoss& b = MakeSpider(R"(, "health": 50)");
    SweepBoss(b);
    Step(8);
    ASSERT_EQ(TailTrack(b), "attack-1");
    // Puts an attack on the track by hand, so that there is something for the hit to clear.
    b.PlayAnim(static_cast<int>(S::Attack_1_1), SpiderBoss::kTrackAttack, false);
    b.Contact(BossHit(b, false, 2));
    EXPECT_EQ(TailTrack(b), "attack-2") << "the stinger goes back into the ground";
    EXPECT_FALSE(b.strikeOut);
    const std::string attack = Track(b, SpiderBoss::kTrackAttack);
    // An emptied track can show up with no name or with a placeholder name, so both are accepted.
    EXPECT_TRUE(attack.empty() || attack == "<empty>") << "the attack track is emptied, not " << attack;
    EXPECT_EQ(Track(b, SpiderBoss::kTrackHit), Anim(b, S::Hit));
    Step(40);
    EXPECT_FALSE(player->isDie());
}

TEST_F(SpiderBossTest, TheLevelsTriggersStageItsStatesPathsAndStrikes) {
    SpiderBoss& b = MakeSpider(R"(, "paths": [{"points": [[3,0],[2,0],[1,0],[0,0]], "speed": 6,
        "endStates": ["Attack_4_1", "Idle"], "loops": [false, true]}],
        "actions": [{"states": ["Xuat_Hien", "Idle"], "loops": [false, true]}],
        "strikes": [[-2, 0]])");
    ASSERT_EQ(gm->State(), GameState::Running);
    slowshot::MapActions::Invoke(*map, "boss.action:0", "test");
    EXPECT_EQ(Track(b, 0), Anim(b, S::Xuat_Hien));
    EXPECT_EQ(QueuedOn(b, 0), Anim(b, S::Idle));
    const auto* current = b.skeletonAnimation->state()->GetCurrent(0).get();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->loop()) << "the first plays once";
    ASSERT_NE(current->next(), nullptr);
    EXPECT_TRUE(current->next()->loop()) << "then the second loops";

    // The number after the colon is a state's value here, not an index into a list as in the other
    // actions: 4 is Attack_1_1.
    slowshot::MapActions::Invoke(*map, "boss.state:4", "test");
    EXPECT_EQ(Track(b, 0), Anim(b, S::Attack_1_1));

    slowshot::MapActions::Invoke(*map, "boss.move:0", "test");
    Step(3);
    EXPECT_EQ(Track(b, 0), Anim(b, S::Run2)) << "walking left";
    EXPECT_LT(b.transform().position().x, 3.0f);
    // The path is 3 units long at speed 6, so it takes 0.5 s, about 30 frames at 60 a second. The
    // 43 frames stepped in all leave time to arrive and to start the end states.
    Step(40);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 0.05f);
    EXPECT_EQ(Track(b, 0), Anim(b, S::Attack_4_1)) << "the path's end states";
    EXPECT_EQ(QueuedOn(b, 0), Anim(b, S::Idle));

    slowshot::MapActions::Invoke(*map, "boss.strike:0", "test");
    EXPECT_EQ(TailTrack(b), "attack-1");
    EXPECT_NEAR(b.tail->transform().position().x, -2.0f, 0.01f);
    Step(40);
    EXPECT_FALSE(player->isDie()) << "a staged strike only shows the stinger";
}

TEST_F(SpiderBossTest, ItsDeathWinsOnceAndTheTailNoLongerKills) {
    SpiderBoss& b = MakeSpider(R"(, "health": 6)");
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    LockAt(b, HitPoint(b, false));
    LockAt(b, HitPoint(b, false));
    // 4 x 1.5 = 6 uses up all the health, so the first hit kills. The second must change nothing:
    // health stays 0, and the quest and the sound count once.
    b.Contact(BossHit(b, false, 4));
    b.Contact(BossHit(b, false, 4));
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(b.currentHealth, 0);
    EXPECT_EQ(Track(b, 0), Anim(b, S::Die));
    EXPECT_EQ(TailTrack(b), "attack-2");
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->State(), GameState::Win);
    b.KillPlayer();
    Step(30);
    EXPECT_FALSE(player->isDie());
}

TEST_F(SpiderBossTest, ARevivePutsTheStingerBackAndTheMoverAtItsStart) {
    SpiderBoss& b = MakeSpider(R"(, "health": 50, "paths": [{"points": [[3,0],[2,0],[1,0],[0,0]]}])");
    slowshot::MapActions::Invoke(*map, "boss.move:0", "test");
    Step(10);
    // 4 x 1.5 = 6, so 50 - 6 = 44 is the health that the revive must keep.
    b.Contact(BossHit(b, false, 4));
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    // The boss and its mover are told of the revive separately: the boss's call is followed by one
    // to the mover, whose isMoving must end up false.
    b.IReborn({-5.0f, 0.0f, 0.0f});
    b.movers[0]->IReborn({-5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(b.isFire);
    EXPECT_EQ(b.currentHealth, 44) << "the fight goes on with the health it has left";
    EXPECT_EQ(TailTrack(b), "start-attack1");
    EXPECT_FALSE(b.movers[0]->isMoving);
    EXPECT_EQ(Track(b, 0), Anim(b, S::End));
}

}  // namespace
}  // namespace combat_test
