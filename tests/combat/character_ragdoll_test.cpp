#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/character_ragdoll.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "skeleton_fixtures.h"
#include "support/engine_fixture.h"

namespace combat_test {
namespace {

using engine::Vec2;

/// A skeleton with a ragdoll in a world without gravity, so that a launched body keeps exactly
/// the velocity it was last given. The head is a leaf: launched from it, one free body.
class CharacterRagdollTest : public testing_support::EngineTest {
protected:
    CharacterRagdollTest() {
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>(Vec2{0.0f, 0.0f}));
        character = &MakeSkeletonObject("enemy", {1.0f, 0.0f, 0.0f});
        character->Init();
        ragdoll = &character->gameObject().AddComponent<engine::SkeletonRagdoll>();
        raggedy = &character->gameObject().AddComponent<slowshot::CharacterRagdoll>();
        raggedy->boneHeadName = "head";
        raggedy->boneBodyName = "body";
    }

    /// Starts a launch on the character, the way enemies and the player do.
    void Launch(const std::string& bone, Vec2 moveVec) {
        character->StartCoroutine(raggedy->Launch({bone}, moveVec));
    }
    Vec2 HeadVelocity() const {
        const engine::Rigidbody2D* body = ragdoll->GetBody("head");
        EXPECT_NE(body, nullptr);
        return body ? body->velocity() : Vec2{};
    }
    static void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    LoggingSkeleton* character = nullptr;
    engine::SkeletonRagdoll* ragdoll = nullptr;
    slowshot::CharacterRagdoll* raggedy = nullptr;
};

TEST_F(CharacterRagdollTest, ThePushFadesOverNineFramesWithCosineFactors) {
    struct Case {
        const char* name;
        Vec2 moveVec;
    };
    const Case cases[] = {
        {"a player hit, normalised and scaled by 0.2", Vec2{0.6f, 0.8f} * 0.2f},
        {"an enemy head shot, scaled by 2", Vec2{-1.0f, 0.0f} * 2.0f},
        {"a spider falls straight down", {0.0f, -0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(raggedy->boneHeadName, c.moveVec);
        ASSERT_TRUE(raggedy->IsDie());
        ASSERT_TRUE(ragdoll->isActive());
        ExpectNear(HeadVelocity(), {0.0f, 0.0f});  // the first push waits a frame

        const Vec2 start = c.moveVec * slowshot::CharacterRagdoll::kLaunchSpeed;
        for (int frame = 1; frame <= 9; ++frame) {
            Step();
            SCOPED_TRACE("frame " + std::to_string(frame));
            const float degrees = 10.0f * static_cast<float>(frame - 1);
            ExpectNear(HeadVelocity(), start * std::cos(degrees * engine::kDeg2Rad));
        }
        Step(3);  // no tenth push: the body keeps the last one
        ExpectNear(HeadVelocity(), start * std::cos(80.0f * engine::kDeg2Rad));

        bool whole = false;
        raggedy->Reborn([&] { whole = true; });
        Step(70);
        ASSERT_TRUE(whole);
    }
}

TEST_F(CharacterRagdollTest, AZeroOrBrokenLaunchVectorPushesNothing) {
    struct Case {
        const char* name;
        Vec2 moveVec;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    slowshot::AttackParams still;  // a hit without a direction
    const Case cases[] = {
        {"the normalised direction of a hit without one", still.NormalizedDirect()},
        {"not a number", {nan, 1.0f}},
        {"infinite", {std::numeric_limits<float>::infinity(), 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch("head", c.moveVec);
        for (int frame = 0; frame < 9; ++frame) {
            Step();
            const Vec2 v = HeadVelocity();
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            ExpectNear(v, {0.0f, 0.0f});
        }
        raggedy->Reborn();
        Step(70);
        ASSERT_FALSE(raggedy->IsDie());
    }
}

TEST_F(CharacterRagdollTest, ASecondLaunchIsIgnoredUntilReborn) {
    engine::ScopedLogCapture log;
    Launch("head", {1.0f, 0.0f});
    Step(2);
    Launch("body", {0.0f, 1.0f});  // a second hit on a falling body
    Step();
    ExpectNear(HeadVelocity(), Vec2{50.0f, 0.0f} * std::cos(20.0f * engine::kDeg2Rad));
    EXPECT_EQ(ragdoll->startingBones(), std::vector<std::string>{"head"});
    EXPECT_FALSE(log.Contains("already active"));

    int done = 0;
    raggedy->Reborn([&] { ++done; });
    Step(70);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(raggedy->IsDie());
    EXPECT_FALSE(ragdoll->isActive());

    Launch("head", {0.0f, 1.0f});  // whole again: a new death launches anew
    EXPECT_TRUE(raggedy->IsDie());
    Step();
    ExpectNear(HeadVelocity(), {0.0f, 50.0f});
}

TEST_F(CharacterRagdollTest, RestoreBlendsBackOverItsDurationThenCompletes) {
    Launch("body", {1.0f, 0.0f});
    Step(12);
    int done = 0;
    raggedy->Reborn([&] { ++done; });
    Step(32);  // half of the default second
    EXPECT_NEAR(ragdoll->mix(), 0.5f, 0.02f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(raggedy->IsDie());
    EXPECT_TRUE(raggedy->isRestoring());

    Step(33);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(raggedy->IsDie());
    EXPECT_FALSE(ragdoll->isActive());
}

// The revive after a hostage loss restores a player who never died: its ragdoll was never
// launched, and the revive waits for the restore before it flies the player back.
TEST_F(CharacterRagdollTest, ANeverLaunchedRagdollCompletesAtOnce) {
    struct Case {
        const char* name;
        bool withRagdoll;
    };
    for (const Case& c : {Case{"with a ragdoll", true}, Case{"without a ragdoll component", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.withRagdoll) raggedy->ragdoll.Reset();
        int done = 0;
        raggedy->Reborn([&] { ++done; });
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(raggedy->IsDie());
        EXPECT_FALSE(raggedy->isRestoring());
        raggedy->Reborn();  // and without a completion
    }
}

TEST_F(CharacterRagdollTest, ALaunchThatCouldNotMakeBodiesStillRestores) {
    engine::ScopedLogCapture log;
    Launch("tail", {1.0f, 0.0f});
    EXPECT_TRUE(raggedy->IsDie());
    EXPECT_FALSE(ragdoll->isActive());
    EXPECT_TRUE(log.Contains("no bone 'tail'"));
    int done = 0;
    raggedy->Reborn([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(raggedy->IsDie());
}

TEST_F(CharacterRagdollTest, RebornDuringThePushStopsItAndCallsEveryCompletionOnce) {
    Launch("head", {1.0f, 0.0f});
    Step(3);
    const Vec2 lastPush = Vec2{50.0f, 0.0f} * std::cos(20.0f * engine::kDeg2Rad);
    int first = 0, second = 0;
    raggedy->Reborn([&] { ++first; });
    Step();
    ExpectNear(HeadVelocity(), lastPush);  // no push after the reborn
    raggedy->Reborn([&] { ++second; });    // a second call joins the restore under way
    Step(70);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CharacterRagdollTest, APushStopsWhenItsCharacterRagdollIsDestroyed) {
    Launch("head", {1.0f, 0.0f});
    Step();
    engine::Destroy(*raggedy);
    Step();    // pushes once more, then the component goes at the end of the frame
    Step(12);  // the routine runs on the character: it must notice and stop
    ExpectNear(HeadVelocity(), Vec2{50.0f, 0.0f} * std::cos(10.0f * engine::kDeg2Rad));
}

TEST_F(CharacterRagdollTest, ARestoreCutShortByDisablingStartsAgainOnTheNextReborn) {
    Launch("body", {1.0f, 0.0f});
    Step(2);
    int first = 0, second = 0;
    raggedy->Reborn([&] { ++first; });
    Step(10);
    raggedy->SetEnabled(false);  // its routines stop with it
    raggedy->SetEnabled(true);
    EXPECT_FALSE(raggedy->isRestoring());
    raggedy->Reborn([&] { ++second; });
    Step(70);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(raggedy->IsDie());
}

}  // namespace
}  // namespace combat_test
