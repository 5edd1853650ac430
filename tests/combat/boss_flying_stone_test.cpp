// The flying stone boss: every hit a head hit, the throw at the predicted position through the
// gate, the hold on its path while a throw is live, its staged paths and lists, and its death.

#include <gtest/gtest.h>

#include <string>

#include "boss_fixtures.h"
#include "combat/boss_flying_stone.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "level/map_actions.h"

namespace combat_test {
namespace {

using slowshot::FlyingStoneBoss;
using slowshot::GameMode;
using slowshot::GameState;
using S = FlyingStoneBoss::EState;

// Looks the name up by the state's number, so animAssets must be in the order of EState.
std::string Anim(const FlyingStoneBoss& b, S state) { return b.animAssets[static_cast<size_t>(state)]; }

// Begins with a comma so that it can follow the kind or another field in the entry. The first path
// runs from x 3 to x 6 and the second runs back. The number in boss.move and boss.action picks an
// item of these lists, counted from 0. Each list of end states plays its first entry once when
// another follows, and loops the last.
constexpr const char* kTwoPaths = R"(, "paths": [
    {"points": [[3,2],[4,2],[5,2],[6,2]], "speed": 3, "anim": "attack2", "endStates": ["attack1", "idle"],
     "loops": [false, true]},
    {"points": [[6,2],[5,2],[4,2],[3,2]], "speed": 3, "anim": "attack2", "endStates": ["idle"], "loops": [true]}],
    "actions": [{"states": ["attack1", "idle"], "loops": [false, true]}])";

class FlyingStoneBossTest : public BossTest {
protected:
    FlyingStoneBossTest() {
        slowshot::RegisterBossMapTypes();
        // The stone's weapon record joins the group that BossTest has already extended, and has to
        // be there before a boss is built with the catalogue.
        catalogue.weaponGroups.back().weaponDataCollection.push_back(
            EnemyRecord(slowshot::ItemID::WEAPON_BOSS_FLYING_STONE, "Bullets/BossStone", 12.0f));
    }
    // The fields must be empty or start with a comma, as they are put right after the kind. The
    // map is given the boss because the tests drive it through boss actions invoked on that map.
    FlyingStoneBoss& MakeStone(const std::string& fields = "", engine::Vec2 at = {3.0f, 2.0f}) {
        FlyingStoneBoss& b = MakeBoss<FlyingStoneBoss>(R"({"kind": "flyingStone")" + fields + "}", at);
        map->SetBoss(engine::Handle<slowshot::UpdateMonoBeha>(&b));
        return b;
    }
    // Also used just to clear the air: a hidden stone cannot hit the player, and the next count
    // starts from nothing.
    int TakeShots() {
        int shots = 0;
        for (slowshot::BaseBullet* s : EnemyShots()) {
            s->OnHide();
            ++shots;
        }
        return shots;
    }
};

// Both the lock and the hit are at the body point, one unit below the head reference, and still
// count as the head. A hit of 5 gives 7.5, cut to 7, so 50 becomes 43.
TEST_F(FlyingStoneBossTest, EveryHitCountsAsAHeadHitInBothModes) {
    for (GameMode mode : {GameMode::Normal, GameMode::Head_Shot}) {
        SCOPED_TRACE(mode == GameMode::Normal ? "Normal" : "Head_Shot");
        profile.mode = mode;
        FlyingStoneBoss& b = MakeStone(R"(, "health": 50)");
        LockAt(b, HitPoint(b, false));
        EXPECT_EQ(b.bulletCount, 1) << "a lock anywhere counts";
        b.Contact(BossHit(b, false, 5));
        EXPECT_EQ(b.currentHealth, 43) << "5 x 1.5 truncated";
        EXPECT_GE(audio.Played(slowshot::sounds::HeadShot), 1);
        EXPECT_GE(audio.Played(slowshot::sounds::FlyingStoneBossHit), 1);
        EXPECT_EQ(Track(b, FlyingStoneBoss::kTrackHit), Anim(b, S::hit));
        audio.sounds.clear();
        engine::Destroy(b.gameObject());
        Step();
    }
}

TEST_F(FlyingStoneBossTest, TheGateThrowsAtThePredictedPositionAfterTheCoolDown) {
    FlyingStoneBoss& b = MakeStone();
    EXPECT_EQ(Track(b, 0), Anim(b, S::start_open)) << "asleep until the cinematic wakes it";
    EXPECT_EQ(audio.Played(slowshot::sounds::FlyingStoneBossFight), 1) << "its cry when first seen";
    Step(20);
    EXPECT_EQ(TakeShots(), 0) << "no throw before a sweep has left it";
    SweepBoss(b);
    Step(2);
    EXPECT_EQ(TakeShots(), 0) << "the cool-down holds the throw";
    // Stops at the first frame with a stone in flight, so its position is still close to where it
    // was thrown and the direction checks below hold.
    for (int i = 0; i < 10 && EnemyShots().empty(); ++i) Step();  // caught before it flies
    const auto shots = EnemyShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack3));
    EXPECT_EQ(QueuedOn(b, 0), Anim(b, S::idle));
    EXPECT_EQ(audio.Played(slowshot::sounds::FlyingStoneBossThrow), 1);
    // Aimed at where the map will have carried the player when the stone arrives, not at the player.
    const engine::Vec3 from = shots[0]->transform().position();
    const engine::Vec2 dir = shots[0]->transform().up().Normalized();
    const engine::Vec2 lead = (b.LeadTarget(from).xy() - from.xy()).Normalized();
    const engine::Vec2 straight = (player->origin().xy() - from.xy()).Normalized();
    // The stone must point within about 2.6 degrees of the predicted position and be more than
    // about 0.8 degrees off the player itself. The second check would fail for a stone thrown
    // straight at the player.
    EXPECT_GT(engine::Vec2::Dot(dir, lead), 0.999f);
    EXPECT_LT(engine::Vec2::Dot(dir, straight), 0.9999f) << "ahead of the player, not at it";
    TakeShots();
    Step(60);
    EXPECT_EQ(TakeShots(), 0) << "no second throw without another sweep";
    SweepBoss(b);
    Step(10);
    EXPECT_EQ(TakeShots(), 1);
}

// The sweep opens the gate and the throw sets isFire, which stops the movement along the path. The
// line's next entry clears isFire and the boss moves on from where it hung.
TEST_F(FlyingStoneBossTest, ALiveThrowHoldsItOnItsPathUntilTheNextSweep) {
    FlyingStoneBoss& b = MakeStone(kTwoPaths);
    ASSERT_EQ(gm->State(), GameState::Running);
    slowshot::MapActions::Invoke(*map, "boss.move:0", "test");
    Step(5);
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack2)) << "its travel state";
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    const float held = b.transform().position().x;
    Step(20);
    EXPECT_FLOAT_EQ(b.transform().position().x, held) << "it hangs still while the throw is live";
    for (auto& z : b.characterTriggers) z->OnRaycastIn();  // the next sweep re-arms it
    EXPECT_FALSE(b.isFire);
    Step(10);
    EXPECT_GT(b.transform().position().x, held);
    for (auto& z : b.characterTriggers) z->OnRaycastOut();
    Step(8);
    TakeShots();
    // The line comes back and stays, which ends any hold from the second throw and lets the boss
    // finish. The path is 3 units at speed 3, about a second, so 90 frames are enough to reach x
    // 6.
    for (auto& z : b.characterTriggers) z->OnRaycastIn();
    Step(90);
    EXPECT_NEAR(b.transform().position().x, 6.0f, 0.05f);
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack1)) << "the path's end states";
    EXPECT_EQ(QueuedOn(b, 0), Anim(b, S::idle));
    // The second path: the travel state plays again, since the end of the first cleared it.
    slowshot::MapActions::Invoke(*map, "boss.move:1", "test");
    Step(3);
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack2));
}

TEST_F(FlyingStoneBossTest, KillPlayerOnlyHurtsWhileAThrowIsLive) {
    FlyingStoneBoss& b = MakeStone();
    b.KillPlayer();
    EXPECT_FALSE(player->isDie()) << "no throw is live";
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    // The stone is removed first, so that only the KillPlayer call can be what kills the player.
    TakeShots();
    b.KillPlayer();
    EXPECT_TRUE(player->isDie());
}

TEST_F(FlyingStoneBossTest, AHitBreaksOffAnAttackAndItsActionsWaitForNoLiveThrow) {
    FlyingStoneBoss& b = MakeStone(std::string(R"(, "health": 50)") + kTwoPaths);
    slowshot::MapActions::Invoke(*map, "boss.action:0", "test");
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack1));
    // Puts an attack on the attack track by hand, so that the hit has something to break off. The
    // hit of 2 takes 3 of the 50 health, and the boss lives on to be tested further.
    b.PlayAnim(static_cast<int>(S::attack2), FlyingStoneBoss::kTrackAttack, false);
    b.Contact(BossHit(b, false, 2));
    EXPECT_EQ(Track(b, 0), Anim(b, S::idle)) << "the wind-up is broken off";
    const std::string attack = Track(b, FlyingStoneBoss::kTrackAttack);
    EXPECT_TRUE(attack.empty() || attack == "<empty>") << attack;
    SweepBoss(b);
    Step(8);
    ASSERT_TRUE(b.isFire);
    TakeShots();
    // The stone is hidden but isFire is still set, and it is isFire that holds back boss.action.
    // The boss.state call just below goes through in the same condition.
    slowshot::MapActions::Invoke(*map, "boss.action:0", "test");
    EXPECT_NE(Track(b, 0), Anim(b, S::attack1)) << "no staged action while a throw is live";
    slowshot::MapActions::Invoke(*map, "boss.state:1", "test");
    EXPECT_EQ(Track(b, 0), Anim(b, S::attack2)) << "boss.state plays its state";
}

// The boss and its mover are each revived by their own call, in the middle of the path. Then a
// head hit of 4 takes exactly the 6 health it has, and the second hit must find it at 0 and count
// no further kill or death sound.
TEST_F(FlyingStoneBossTest, ItsDeathWinsOnceAndARevivedFightGoesOn) {
    FlyingStoneBoss& b = MakeStone(std::string(R"(, "health": 6)") + kTwoPaths);
    slowshot::MapActions::Invoke(*map, "boss.move:0", "test");
    Step(5);
    b.IReborn({-5.0f, 0.0f, 0.0f});
    b.movers[0]->IReborn({-5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(b.movers[0]->isMoving) << "the revive stops its path";
    EXPECT_EQ(Track(b, 0), Anim(b, S::idle));
    LockAt(b, HitPoint(b, true));
    LockAt(b, HitPoint(b, true));
    b.Contact(BossHit(b, true, 4));
    b.Contact(BossHit(b, true, 4));
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(b.currentHealth, 0);
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->State(), GameState::Win);
    // The second path is asked for after the death, so a position that stays put shows that the
    // order has no effect on a dead boss.
    slowshot::MapActions::Invoke(*map, "boss.move:1", "test");
    const float at = b.transform().position().x;
    Step(20);
    EXPECT_FLOAT_EQ(b.transform().position().x, at) << "a dead boss is carried nowhere";
}

}  // namespace
}  // namespace combat_test
