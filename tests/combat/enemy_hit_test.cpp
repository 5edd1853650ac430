// What a hit does to an enemy: which hits count as head hits, what a kill counts and plays, and
// how the ragdoll is flung.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemy_fixtures.h"

namespace combat_test {
namespace {

using EnemyID = slowshot::Enemy::EnemyID;
using slowshot::GameMode;

// The head reference is a height. For archers and flyers the head lies at or above it, for the
// spider, which hangs upside down, at or below it. A margin of 0.2 towards the body applies when
// the enemy is locked and the mode is Head_Shot; either one alone gives none. The rows at 0.19 and
// 0.21 stand on both sides of that border.
TEST_F(EnemyTest, HeadRulesByKindAndModeAtTheBorders) {
    struct Case {
        const char* name;
        EnemyID kind;
        GameMode mode;
        bool locked;
        float above;  // the hit's height over the head reference
        bool head;
    };
    const Case cases[] = {
        {"archer: at the reference is the head", EnemyID::Ground, GameMode::Normal, false, 0.0f, true},
        {"archer: just below is the body", EnemyID::Ground, GameMode::Normal, false, -0.01f, false},
        {"archer locked in Normal: no margin", EnemyID::Ground, GameMode::Normal, true, -0.01f, false},
        {"archer unlocked in Head_Shot: no margin", EnemyID::Ground, GameMode::Head_Shot, false, -0.01f,
         false},
        {"archer locked in Head_Shot: 0.19 below counts", EnemyID::Ground, GameMode::Head_Shot, true, -0.19f,
         true},
        {"archer locked in Head_Shot: 0.21 below does not", EnemyID::Ground, GameMode::Head_Shot, true,
         -0.21f, false},
        {"flyer: at the reference", EnemyID::Flying, GameMode::Normal, false, 0.0f, true},
        {"rope archer: just below", EnemyID::Rope, GameMode::Normal, false, -0.01f, false},
        {"spider hangs head down: at the reference", EnemyID::Spider, GameMode::Normal, false, 0.0f, true},
        {"spider: below is the head", EnemyID::Spider, GameMode::Normal, false, -0.3f, true},
        {"spider: just above is the body", EnemyID::Spider, GameMode::Normal, false, 0.01f, false},
        {"spider locked in Head_Shot: 0.19 above counts", EnemyID::Spider, GameMode::Head_Shot, true, 0.19f,
         true},
        {"spider locked in Head_Shot: 0.21 above does not", EnemyID::Spider, GameMode::Head_Shot, true, 0.21f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        Enemy& e = MakeEnemy(config);
        // Set directly, because RaycastLock decides for itself in Head_Shot mode whether to lock.
        e.isLocked = c.locked;
        const float h = HeadHeight(e);
        EXPECT_EQ(e.IsHeadShot({2.0f, h + c.above}), c.head);
        engine::Destroy(e.gameObject());
        Step();
    }
}

// Sends one contact through the trigger zone and then checks everything a kill touches: state,
// kill count, missions, sounds, effect and zones. Rows without a kill expect all of these
// unchanged.
TEST_F(EnemyTest, WhatAHitDoesByModeAndPlace) {
    struct Case {
        const char* name;
        EnemyID kind;
        GameMode mode;
        float above;  // over the head reference
        bool onScreen;
        bool dies;
        bool headShot;
    };
    const Case cases[] = {
        {"Normal: a body hit kills", EnemyID::Ground, GameMode::Normal, -0.5f, true, true, false},
        {"Normal: a head hit kills as a head shot", EnemyID::Ground, GameMode::Normal, 0.1f, true, true,
         true},
        {"Head_Shot: a body hit leaves it untouched", EnemyID::Ground, GameMode::Head_Shot, -0.5f, true,
         false, false},
        {"Head_Shot: a head hit kills", EnemyID::Ground, GameMode::Head_Shot, 0.1f, true, true, true},
        {"a flyer's kill counts for the flying mission too", EnemyID::Flying, GameMode::Normal, -0.3f, true,
         true, false},
        {"off screen nothing reaches it", EnemyID::Ground, GameMode::Normal, 0.1f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        // Sounds, missions, effects and the kill count belong to the fixture and add up over the
        // rows, so they are emptied before each enemy.
        audio.sounds.clear();
        quests.quests.clear();
        enemyFx.calls.clear();
        enemyFx.at.clear();
        gm->SetKilledEnemyCount(0);
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        Enemy& e = MakeEnemy(config, {c.onScreen ? 2.0f : 40.0f, 0.0f});
        const float h = HeadHeight(e);
        // The hit lands at x = 2.2, beside the enemy's own x of 2.0, which lets the effect check
        // below tell the head's x from the hit's.
        slowshot::AttackParams hit = Hit({2.2f, h + c.above});
        // Sent through the body zone even in the head rows: the height of the hit decides about a
        // head shot, not the zone that was touched.
        e.characterTriggers[1]->OnContact(hit);

        EXPECT_EQ(e.isDie(), c.dies);
        EXPECT_EQ(gm->killedEnemyCount(), c.dies ? 1 : 0);
        EXPECT_EQ(quests.Total(slowshot::kKillEnemiesQuest), c.dies ? 1 : 0);
        EXPECT_EQ(quests.Total(slowshot::kKillFlyEnemiesQuest), c.dies && c.kind == EnemyID::Flying ? 1 : 0);
        EXPECT_EQ(quests.Total(slowshot::kScoreHeadshotsQuest), c.headShot ? 1 : 0);
        const auto played = [&](const char* sound) {
            return std::count(audio.sounds.begin(), audio.sounds.end(), sound);
        };
        EXPECT_EQ(played("Enemy_Hit"), c.dies ? 1 : 0);
        EXPECT_EQ(played("Head_Shot"), c.headShot ? 1 : 0);
        if (c.headShot) {
            ASSERT_EQ(enemyFx.calls, std::vector<std::string>{"headshot"});
            // The effect takes its x from the head and its y from the hit.
            EXPECT_NEAR(enemyFx.at[0].x, e.tfHead->transform().position().x, 1e-4f);
            EXPECT_NEAR(enemyFx.at[0].y, hit.local.y, 1e-4f);
        } else {
            EXPECT_TRUE(enemyFx.calls.empty());
        }
        // A dead enemy's zones are switched off, while a survivor's must stay on to take further
        // hits.
        for (const auto& zone : e.characterTriggers) EXPECT_EQ(zone->gameObject().activeSelf(), !c.dies);
        // Calling the zone directly gets past its being inactive, so this tests the count itself.
        // For the surviving rows the same blow is simply ineffective again.
        e.characterTriggers[0]->OnContact(hit);  // a second blow on a dead enemy counts nothing
        EXPECT_EQ(gm->killedEnemyCount(), c.dies ? 1 : 0);
        engine::Destroy(e.gameObject());
        Step();
    }
}

// The launch is normally the hit direction at unit length: (3, 4) has length 5 and becomes (0.6,
// 0.8). The spider ignores the direction and gets a small downward push. Without a direction the
// push runs from the hit point to the enemy's origin, so a hit 0.5 to the left sends it right; if
// the two points coincide, it goes against its facing, which is also to the right here.
TEST_F(EnemyTest, LaunchVectors) {
    struct Case {
        const char* name;
        EnemyID kind;
        engine::Vec2 direct;
        engine::Vec2 local;  // relative to the enemy's origin
        engine::Vec2 launch;
    };
    const Case cases[] = {
        {"along the hit, unit length", EnemyID::Ground, {3.0f, 4.0f}, {0.0f, 0.5f}, {0.6f, 0.8f}},
        {"a spider drops off its thread", EnemyID::Spider, {1.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, -0.1f}},
        {"no direction: away from where it was hit",
         EnemyID::Ground,
         {0.0f, 0.0f},
         {-0.5f, 0.0f},
         {1.0f, 0.0f}},
        {"no direction, hit at its origin: backwards",
         EnemyID::Ground,
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        Enemy& e = MakeEnemy(config);  // faces the player on its left
        // LaunchVector takes a world position, so the row's offset is added to the enemy's origin.
        const engine::Vec2 at = e.transform().position().xy() + c.local;
        const engine::Vec2 v = e.LaunchVector(c.direct, at);
        // A zero direction or a hit exactly at the origin has no length to divide by; this catches
        // a result that is not a number.
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_NEAR(v.x, c.launch.x, 1e-5f);
        EXPECT_NEAR(v.y, c.launch.y, 1e-5f);
        engine::Destroy(e.gameObject());
        Step();
    }
}

// The doubling applies to the launch vector of the kind: an archer's (1, 0) becomes (2, 0), a
// spider's (0, -0.1) becomes (0, -0.2). Expected velocities are multiples of kLaunchSpeed, so they
// follow a change of that constant.
TEST_F(EnemyTest, AHeadHitFlingsTheRagdollTwiceAsHard) {
    struct Case {
        const char* name;
        EnemyID kind;
        bool head;
        engine::Vec2 velocity;  // of the ragdoll's start body after the first push
    };
    const float speed = slowshot::CharacterRagdoll::kLaunchSpeed;
    const Case cases[] = {
        {"archer, body", EnemyID::Ground, false, engine::Vec2{1.0f, 0.0f} * speed},
        {"archer, head", EnemyID::Ground, true, engine::Vec2{2.0f, 0.0f} * speed},
        {"spider, head", EnemyID::Spider, true, engine::Vec2{0.0f, -0.2f} * speed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        Enemy& e = MakeEnemy(config);
        const bool spider = c.kind == EnemyID::Spider;
        // Picks the side of the head reference for the kind. An archer's head hit gives true !=
        // false, hence +0.05; a spider's gives true != true, hence -0.05, which is its head side.
        const float above = (c.head != spider) ? 0.05f : -0.05f;
        slowshot::AttackParams hit = Hit({2.0f, HeadHeight(e) + above});
        e.Contact(hit);
        ASSERT_TRUE(e.isDie());
        Step();  // the first push waits a frame
        const auto& bodies = e.characterRagdoll->ragdoll->startingBodies();
        ASSERT_FALSE(bodies.empty());
        EXPECT_NEAR(bodies[0]->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(bodies[0]->velocity().y, c.velocity.y, 1e-3f);
        engine::Destroy(e.gameObject());
        Step();
    }
}

// Follows the bow through death and revival. While it falls it has a rigid body of its own; once
// back in the hand that body must be gone and the bone follower enabled, otherwise physics and the
// hand would both move it.
TEST_F(EnemyTest, TheBowFallsOffAndComesBackWithTheRevive) {
    Enemy& e = MakeEnemy();
    ASSERT_TRUE(e.objBow);
    slowshot::AttackParams hit = Hit({2.0f, 0.3f});
    e.Contact(hit);
    EXPECT_NE(e.objBow->GetComponent<engine::Rigidbody2D>(), nullptr) << "falling";
    e.IReborn({0.0f, 0.0f, 0.0f});
    // 80 frames are 1.25 s. The body comes home first, and the bow is checked after a second wait
    // of the same length.
    Step(80);  // the glide home
    EXPECT_FALSE(e.isDie());
    Step(80);  // the bow's glide back to the hand
    EXPECT_EQ(e.objBow->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(e.bowBoneFollower->enabled());
}

TEST_F(EnemyTest, HeadShotModeLocksOnlyForBulletsThatWillHitTheHead) {
    profile.mode = GameMode::Head_Shot;
    Enemy& e = MakeEnemy();
    // The refused lock is tried first: nothing resets isLocked in between, so a lock already taken
    // would hide a wrong refusal. A point 0.5 below the reference also lies beyond the 0.2 margin.
    e.RaycastLock({2.0f, HeadHeight(e) - 0.5f});
    EXPECT_FALSE(e.isLocked);
    e.RaycastLock({2.0f, HeadHeight(e) + 0.1f});
    EXPECT_TRUE(e.isLocked);
}

}  // namespace
}  // namespace combat_test
