// What every boss shares: the head rule, the volley counting, the real-shot gate and the death
// that wins the level, shown on the gunman.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "boss_fixtures.h"
#include "common/services/daily_quests.h"
#include "common/sound_names.h"
#include "engine/camera/camera.h"

namespace combat_test {
namespace {

using slowshot::GameMode;
using slowshot::GameState;

bool InUpdateList(const slowshot::GameManager& gm, const slowshot::BossBase& b) {
    const auto& list = gm.updateList();
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &b; });
}

// Each row gives a new boss of 50 health one lock and one hit. A head hit takes damage times 1.5,
// cut to a whole number: 3 gives 4.5 and so 4, leaving 46. A body hit in Head_Shot has to leave
// the health, the bar, both counters and the hit sound alone.
TEST_F(BossTest, TheHeadRuleByMode) {
    struct Case {
        const char* name;
        GameMode mode;
        bool head;
        int damage;
        int loss;
    };
    const Case cases[] = {
        {"Normal: a head hit of 3 takes 4 (4.5 truncated)", GameMode::Normal, true, 3, 4},
        {"Normal: a body hit takes its damage", GameMode::Normal, false, 3, 3},
        {"Normal: a head hit of 8 takes 12", GameMode::Normal, true, 8, 12},
        {"Head_Shot: a body hit changes nothing", GameMode::Head_Shot, false, 3, 0},
        {"Head_Shot: a head hit counts 1.5 times", GameMode::Head_Shot, true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        slowshot::Boss& b = MakeBoss(R"({"kind": "gunman", "health": 50})");
        ASSERT_TRUE(b.IsVisible());
        LockAt(b, HitPoint(b, c.head));
        // Taken after the lock and before the hit, so the check below compares against whatever
        // the lock counted and assumes no number.
        const int locked = b.bulletCount;
        const size_t progress = hud.bossProgress.size();
        b.Contact(BossHit(b, c.head, c.damage));
        EXPECT_EQ(b.currentHealth, 50 - c.loss);
        if (c.loss == 0) {
            EXPECT_EQ(hud.bossProgress.size(), progress) << "no bar change";
            EXPECT_EQ(b.hitCount, 0);
            EXPECT_EQ(b.bulletCount, locked) << "no counter change";
            EXPECT_EQ(audio.Played(slowshot::sounds::BossHit), 0);
        } else {
            // A hit that counts adds exactly one bar update, holding the health left and the full
            // health. For the first row that is 46 and 50.
            ASSERT_EQ(hud.bossProgress.size(), progress + 1);
            EXPECT_FLOAT_EQ(hud.bossProgress.back().first, static_cast<float>(50 - c.loss));
            EXPECT_FLOAT_EQ(hud.bossProgress.back().second, 50.0f);
        }
        EXPECT_EQ(audio.Played(slowshot::sounds::HeadShot) > 0, c.head);
        // Played counts over everything recorded so far. Without this, the head shot sound of the
        // first row would still be there when the second row expects none.
        audio.sounds.clear();
        engine::Destroy(b.gameObject());
        Step();
    }
}

// The boss starts at x 40, out of view, and is then moved into it. Three frames pass in view, so a
// fight announced on every visible frame would be counted three times and fail.
TEST_F(BossTest, TheFirstSightStartsTheFightOnce) {
    slowshot::Boss& b = MakeBoss(R"({"kind": "gunman"})", {40.0f, 0.0f});
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    b.transform().SetPosition({3.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(hud.bossFightShown, 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossFight), 1);
    EXPECT_EQ(gm->enemyScreenCount(), 1);
}

// With 10 health, the first hit of 10 brings the boss to 0 and kills it. The second must not take
// it to -10, nor count the quest, the sound or the win again, yet it must still be counted as a
// bullet of the volley.
TEST_F(BossTest, TheKillWinsOnceEvenWhenTwoBulletsLandInOneFrame) {
    slowshot::Boss& b = MakeBoss(R"({"kind": "gunman", "health": 10})");
    Step();
    ASSERT_EQ(gm->enemyScreenCount(), 1);
    ASSERT_TRUE(InUpdateList(*gm, b));
    // Two locks make a volley of two, so the counters return to 0 only if the hit on the dead boss
    // is counted too.
    LockAt(b, HitPoint(b, false));
    LockAt(b, HitPoint(b, false));
    b.Contact(BossHit(b, false, 10));
    b.Contact(BossHit(b, false, 10));  // the volley's second bullet, same frame
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(b.currentHealth, 0) << "the second bullet found a dead boss";
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1);
    EXPECT_EQ(audio.Played(slowshot::sounds::BossDie), 1);
    EXPECT_EQ(gm->enemyScreenCount(), 0);
    EXPECT_EQ(gm->State(), GameState::Win);
    EXPECT_EQ(b.hitCount, 0) << "the dead boss counted the bullet and closed the volley";
    EXPECT_EQ(b.bulletCount, 0);
    EXPECT_EQ(QueuedOn(b, slowshot::Boss::kTrackUpper), "") << "nothing queued on the corpse";
    Step(90);  // the zoom's second, and the list's end-of-frame removal
    EXPECT_FALSE(InUpdateList(*gm, b));
    EXPECT_NEAR(camera->cam->orthographicSize, slowshot::BossBase::kDeathZoomSize, 0.01f);
    b.SetDie();
    EXPECT_EQ(quests.Total(slowshot::kKillBossesQuest), 1) << "a second death call counts nothing";
}

// The zeros are written straight into the fields once the boss is built. A hit of 1 would then
// give -1 of 0: the bar must get 0 as its value, and something above 0 as its full amount, because
// the fill is the one divided by the other.
TEST_F(BossTest, AHealthOfZeroFromBadSceneDataNeverDividesTheBar) {
    slowshot::Boss& b = MakeBoss(R"({"kind": "gunman"})");
    b.Health = 0;
    b.currentHealth = 0;
    b.Contact(BossHit(b, false, 1));
    ASSERT_FALSE(hud.bossProgress.empty());
    EXPECT_GT(hud.bossProgress.back().second, 0.0f);
    EXPECT_FLOAT_EQ(hud.bossProgress.back().first, 0.0f) << "the bar shows empty, not negative";
    EXPECT_TRUE(std::isfinite(hud.bossFill));
    EXPECT_TRUE(b.isDie());
}

// Each sweep of the line works off one step of delayFire, and the shot needs none left. With
// delayFire 1 one sweep is enough, while with 2 one step remains and nothing is fired. The locked
// row uses delayFire 0, so that the lock is the only thing left to hold the shot back.
TEST_F(BossTest, TheRealShotGate) {
    struct Case {
        const char* name;
        int delayFire;
        int sweeps;
        bool locked;
        int shots;
    };
    const Case cases[] = {
        {"delayFire 1: nothing before the line has left once", 1, 0, false, 0},
        {"delayFire 1: one shot after one sweep", 1, 1, false, 1},
        {"delayFire 2: one sweep is not enough", 2, 1, false, 0},
        {"a locked boss holds its fire", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::Boss& b =
            MakeBoss(R"({"kind": "gunman", "delayFire": )" + std::to_string(c.delayFire) + "}");
        if (c.locked) LockAt(b, HitPoint(b, false));
        for (int i = 0; i < c.sweeps; ++i) SweepBoss(b);
        Step(2);  // inside the cool-down
        EXPECT_TRUE(EnemyShots().empty()) << "the cool-down holds the shot";
        Step(20);
        int shots = 0;
        // Hiding takes a shot out of flight as it is counted, so the later checks see only shots
        // fired after this point.
        for (slowshot::BaseBullet* s : EnemyShots()) {
            s->OnHide();
            ++shots;
        }
        EXPECT_EQ(shots, c.shots);
        Step(20);
        EXPECT_TRUE(EnemyShots().empty()) << "no second shot without another sweep";
        // Rows that fired get one more sweep, to show that the gate opens again and was not used
        // up by the first shot.
        if (c.shots > 0) {
            SweepBoss(b);  // in and out again: re-armed, and the sweep counted
            Step(20);
            EXPECT_EQ(EnemyShots().size(), 1u);
            for (slowshot::BaseBullet* s : EnemyShots()) s->OnHide();
        }
        engine::Destroy(b.gameObject());
        Step();
    }
}

}  // namespace
}  // namespace combat_test
