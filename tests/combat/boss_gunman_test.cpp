// The gunman boss: its volley of hit reactions, its decoys, its falling shots, and the revive on
// its level.

#include <gtest/gtest.h>

#include <algorithm>

#include "boss_fixtures.h"
#include "common/sound_names.h"
#include "game/game_manager.h"

namespace combat_test {
namespace {

using slowshot::Boss;
using slowshot::GameState;

// The three locks set bulletCount to 3, and each hit raises hitCount. The first hit plays its own
// reaction with the roar, and the second a plain one with nothing queued. The third makes the
// counts equal, which resets both to 0 and queues the start animation. Three hits of 1 leave 47 of
// 50.
TEST_F(BossTest, ThreeLockedBulletsMakeOneVolleyOfReactions) {
    Boss& b = MakeBoss(R"({"kind": "gunman", "health": 50})");
    for (int i = 0; i < 3; ++i) LockAt(b, HitPoint(b, false));
    ASSERT_EQ(b.bulletCount, 3);
    b.Contact(BossHit(b, false, 1));
    EXPECT_EQ(audio.Played(slowshot::sounds::BossHit), 1);
    EXPECT_EQ(Track(b, Boss::kTrackUpper), "hit-attack2");
    b.Contact(BossHit(b, false, 1));
    EXPECT_EQ(Track(b, Boss::kTrackUpper), "hit");
    EXPECT_EQ(QueuedOn(b, Boss::kTrackUpper), "");
    b.Contact(BossHit(b, false, 1));
    EXPECT_EQ(Track(b, Boss::kTrackUpper), "hit");
    EXPECT_EQ(QueuedOn(b, Boss::kTrackUpper), "start") << "the volley is over: the crossbow comes up again";
    EXPECT_EQ(audio.Played(slowshot::sounds::BossHit), 1) << "only the volley's first hit roars";
    EXPECT_EQ(b.hitCount, 0);
    EXPECT_EQ(b.bulletCount, 0);
    EXPECT_EQ(b.currentHealth, 47);
    EXPECT_FALSE(b.isTarget) << "a hit drops the aim";
}

// Only one of the two locked bullets arrives, so hitCount stays at 1 of 2 and cannot close the
// volley by itself. The line's exit starts the wait: 16 frames are too few, and 40 in all are past
// the half second.
TEST_F(BossTest, AVolleyThatHitIsClosedHalfASecondAfterTheLineLeaves) {
    Boss& b = MakeBoss(R"({"kind": "gunman", "health": 50})");
    LockAt(b, HitPoint(b, false));
    LockAt(b, HitPoint(b, false));
    b.Contact(BossHit(b, false, 1));  // one of two arrived; the other missed
    ASSERT_EQ(b.hitCount, 1);
    SweepBoss(b);
    Step(16);  // a quarter second
    EXPECT_EQ(b.hitCount, 1);
    Step(24);
    EXPECT_EQ(b.hitCount, 0);
    EXPECT_EQ(b.bulletCount, 0);
}

// The delayFire of 99 keeps the gate for real shots shut, so whatever EnemyShots returns here is a
// decoy.
TEST_F(BossTest, DecoysFlyInSlowMotionOncePerPhaseAndNeverHurt) {
    Boss& b = MakeBoss(R"({"kind": "gunman", "delayFire": 99, "playerSafeRadius": 1})");
    SetAiming(true);
    Step(800);  // raise, aim, and the volley of 1 to 4, in slow motion
    ASSERT_TRUE(b.isTarget);
    EXPECT_TRUE(b.isFireFalse);
    const auto shots = EnemyShots();
    ASSERT_FALSE(shots.empty());
    EXPECT_LE(shots.size(), 4u);
    for (const slowshot::BaseBullet* s : shots) EXPECT_EQ(s->Damage(), 0);
    // Even one that touches the player carries nothing.
    slowshot::AttackParams touch;
    // The damage is taken from a decoy itself, not written as 0, so a decoy that did carry damage
    // would kill the player here.
    touch.damage = shots.front()->Damage();
    touch.source = slowshot::AttackSource::Enemy;
    player->Contact(touch);
    EXPECT_FALSE(player->isDie());
    // The first volley is cleared away so that the 400 frames after it can show whether a second
    // one is fired in the same phase.
    for (slowshot::BaseBullet* s : EnemyShots()) s->OnHide();
    Step(400);
    EXPECT_TRUE(EnemyShots().empty()) << "one decoy volley per slow-motion phase";
    SetAiming(false);
    Step();
    EXPECT_FALSE(b.isFireFalse) << "the next phase gets its own";
}

// Only the x comes from the player, while the height comes from the camera. The second boss leaves
// bulletType out and serves as the contrast: its shot must not start at the player's x.
TEST_F(BossTest, FallingShotsStartAtTheTopOfTheViewAbovethePlayer) {
    Boss& b = MakeBoss(R"({"kind": "gunman", "bulletType": "ThangDung"})");
    const engine::Vec3 from = b.ShotStart();
    EXPECT_FLOAT_EQ(from.x, player->origin().x);
    EXPECT_FLOAT_EQ(from.y, camera->camPos.y + camera->camSize.y);
    Boss& normal = MakeBoss(R"({"kind": "gunman"})", {4.0f, 0.0f});
    EXPECT_NE(normal.ShotStart().x, player->origin().x) << "a normal shot leaves the muzzle";
}

TEST_F(BossTest, TheReviveOnABossLevelPutsTheBossBackToFightWithTheHealthItHasLeft) {
    Boss& b = MakeBoss(R"({"kind": "gunman", "health": 50})");
    // The game manager needs the map manager, and the map its boss flag and boss, before it is
    // asked whether a revive is possible.
    gm->mapManager = slowshot::InterfaceHandle<slowshot::IMapManagerSeam>(*maps);
    map->SetBossMap(true);
    map->SetBoss(engine::Handle<slowshot::UpdateMonoBeha>(&b));
    b.Contact(BossHit(b, false, 10));
    ASSERT_EQ(gm->enemyScreenCount(), 1);
    ASSERT_TRUE(gm->IsCanRevive()) << "a boss level always offers a revive while the allowance lasts";
    gm->ChangeState(GameState::Lose);
    // The lost state is given 300 frames to run before the revive, and the revive count is checked
    // at its end.
    Step(300);
    ASSERT_EQ(gm->RebornCount(), 1);
    gm->OnRevive();
    Step();
    gm->ChangeState(GameState::Running);  // the player is flown back and the run goes on
    Step(3);
    ASSERT_EQ(gm->State(), GameState::Running);
    const auto& list = gm->updateList();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &b; }));
    EXPECT_EQ(b.currentHealth, 40);
    EXPECT_FALSE(b.isFire);
    // The boss was on screen before the loss as well, so a 2 here would mean that it had been
    // counted twice.
    EXPECT_EQ(gm->enemyScreenCount(), 1) << "seen again, counted again ";
    EXPECT_EQ(hud.bossFightShown, 1) << "the bar stays; the fight is not announced twice";
}

}  // namespace
}  // namespace combat_test
