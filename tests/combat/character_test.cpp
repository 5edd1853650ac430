/*
 * Checks what characters share: joining the reborn list, being reset by Init, being filtered at a
 * revive and being locked by a look-ahead ray. Init comes first, as it builds the skeleton and
 * enrols the character. A lock is granted only if the character is visible, which compares the
 * bounds its skeleton draws with the view of a measured camera. The revive filter compares x
 * positions and then hands over to the subclass's Reborn, which the test character merely logs.
 * The last test covers the attack direction and needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_fixtures.h"
#include "combat/attack_params.h"
#include "combat/skeleton_bounds.h"

namespace combat_test {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(CharacterTest, InitTwiceKeepsOneEntryInTheRebornList) {
    TestCharacter& a = MakeSkeletonObject<TestCharacter>("enemy a");
    TestCharacter& b = MakeSkeletonObject<TestCharacter>("enemy b");
    a.Init();
    a.Init();
    b.Init();
    a.Init();
    // Four calls leave two entries, in the order of each character's first Init. A double entry
    // would revive the same character twice.
    ASSERT_EQ(gm->listRebornable.size(), 2u);
    // The cast picks the interface part of the character, whose address may differ from that of
    // the object itself.
    EXPECT_EQ(gm->listRebornable[0].Get(), static_cast<slowshot::IRebornable*>(&a));
    EXPECT_EQ(gm->listRebornable[1].Get(), static_cast<slowshot::IRebornable*>(&b));
}

TEST_F(CharacterTest, InitMakesTheCharacterAliveAndUnlocked) {
    TestCharacter& c = MakeSkeletonObject<TestCharacter>("enemy");
    EXPECT_FALSE(c.isInit());
    c.Init();
    // Death and the lock are set by hand, so that the second Init has something to clear.
    c.SetDie();
    c.isLocked = true;
    EXPECT_TRUE(c.isDie());

    c.Init();
    EXPECT_TRUE(c.isInit());
    EXPECT_FALSE(c.isDie());
    EXPECT_FALSE(c.isLocked);
    EXPECT_TRUE(c.isInitSkeleton());
}

TEST_F(CharacterTest, TheRebornFilterRestoresWhatLiesAtOrAheadOfTheRevivePoint) {
    struct Case {
        const char* name;
        float rebornX;
        bool dead;
        bool restored;
    };
    // The character stands at x 5 and is restored when the revive point's x is 5 or less; 5.001 is
    // already too far. Being dead or alive makes no difference.
    const Case cases[] = {
        {"revive point behind the character", 2.0f, true, true},
        {"revive point exactly at the character", 5.0f, true, true},
        {"revive point exactly at a living character", 5.0f, false, true},
        {"revive point just past the character", 5.001f, true, false},
        {"revive point far past a dead character", 20.0f, true, false},
        {"revive point past a living character", 20.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter& ch = MakeSkeletonObject<TestCharacter>(c.name, {5.0f, 1.0f, 0.0f});
        ch.Init();
        if (c.dead) ch.SetDie();
        ch.IReborn(Vec3{c.rebornX, 0.0f, 0.0f});
        // The whole log is compared, so a second Reborn or a stray other call fails too.
        EXPECT_EQ(ch.calls, c.restored ? std::vector<std::string>{"Reborn"} : std::vector<std::string>{});
        if (c.restored) {
            EXPECT_FLOAT_EQ(ch.rebornAt.x, c.rebornX);
        }
        EXPECT_EQ(ch.isDie(), c.dead);  // the base class's Reborn leaves life to the subclass
    }
}

TEST_F(CharacterTest, VisibilityFollowsTheDrawnBounds) {
    // The test skeleton draws y 0.5 .. 1.5 (torso, x +-0.3) and a head circle up to y 2.05.
    struct Case {
        const char* name;
        Vec3 position;
        bool visible;
    };
    // The view ends at x -8.89 and y -5 and 5. At 0.25 beyond the left edge the torso's 0.3
    // reaches in by 0.05; at 0.35 it falls short by 0.05. The head top is at -6.9 + 2.05 = -4.85,
    // in view, or at -7.1 + 2.05 = -5.05, out of it. At the top, 4.6 + 0.5 = 5.1 is outside, while
    // 4.5 + 0.5 = 5 touches the edge and counts as visible.
    const Case cases[] = {
        {"in the middle", {0.0f, 0.0f, 0.0f}, true},
        {"far to the right", {30.0f, 0.0f, 0.0f}, false},
        {"origin off the left edge, torso reaching in", {-kHalfWidth - 0.25f, 0.0f, 0.0f}, true},
        {"just beyond the left edge", {-kHalfWidth - 0.35f, 0.0f, 0.0f}, false},
        {"feet below the bottom, head still in", {0.0f, -6.9f, 0.0f}, true},
        {"entirely below the bottom", {0.0f, -7.1f, 0.0f}, false},
        {"origin in view, everything drawn above the top", {0.0f, 4.6f, 0.0f}, false},
        {"torso's lower edge on the top edge", {0.0f, 4.5f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter& ch = MakeSkeletonObject<TestCharacter>(c.name, c.position);
        ch.Init();
        EXPECT_EQ(ch.IsVisible(), c.visible);
    }
}

TEST_F(CharacterTest, LocksAreRefusedWhileInvisible) {
    struct Case {
        const char* name;
        Vec3 position;
        bool locked;
    };
    const Case cases[] = {
        {"on screen", {2.0f, 0.0f, 0.0f}, true},
        {"off screen to the right", {12.0f, 0.0f, 0.0f}, false},
        {"off screen above", {0.0f, 9.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter& ch = MakeSkeletonObject<TestCharacter>(c.name, c.position);
        ch.Init();
        // In the last row the point (0, 1) is itself on screen, so the refusal comes from where
        // the character is drawn and not from where the ray hit.
        ch.RaycastLock(Vec2{c.position.x, 1.0f});
        EXPECT_EQ(ch.isLocked, c.locked);
    }
}

TEST_F(CharacterTest, NothingIsVisibleWithoutAMeasuredCamera) {
    TestCharacter& ch = MakeSkeletonObject<TestCharacter>("enemy");
    ch.Init();
    slowshot::CameraManager& unmeasured =
        engine::GameObject::Create("Other Camera").AddComponent<slowshot::CameraManager>();
    // A copy of the scene context, so that swapping the camera leaves the fixture's own scene as
    // it was.
    auto other = std::make_shared<slowshot::SceneContext>(*scene);
    other->camera = &unmeasured;  // before its first update it sees nothing
    ch.SetScene(other);
    ch.RaycastLock(Vec2{0.0f, 1.0f});
    EXPECT_FALSE(ch.isLocked);
}

TEST_F(CharacterTest, TheRendererCanBeAnotherSkeleton) {
    TestCharacter& ch = MakeSkeletonObject<TestCharacter>("boss", {0.0f, 0.0f, 0.0f});
    LoggingSkeleton& farAway = MakeSkeletonObject("boss body", {40.0f, 0.0f, 0.0f});
    ch.Init();
    // The character's own skeleton stands in the middle of the view, so the result can only come
    // from the far renderer.
    ch.renderer = farAway.skeletonAnimation.Get();
    EXPECT_FALSE(ch.IsVisible());
}

TEST_F(CharacterTest, ASkeletonShowingNothingIsSeenAtItsOrigin) {
    TestCharacter& ch = MakeSkeletonObject<TestCharacter>("ghost", {3.0f, 4.0f, 0.0f});
    ch.Init();
    // Emptying each slot leaves the skeleton nothing to draw and so no bounds to measure.
    for (engine::Slot& slot : ch.skeletonAnimation->skeleton()->slots())
        ch.skeletonAnimation->skeleton()->SetAttachment(slot.name(), "");
    EXPECT_TRUE(slowshot::SkeletonBounds(*ch.skeletonAnimation).empty);
    // The bounds shrink to a single point at the character's position, and (3, 4) lies in view, so
    // it still counts as visible.
    const engine::Bounds2D b = ch.RendererBounds();
    EXPECT_EQ(b.min, (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(b.max, (Vec2{3.0f, 4.0f}));
    EXPECT_TRUE(ch.IsVisible());
}

TEST(AttackParams, NormalisedDirectionOfAZeroVectorIsZero) {
    struct Case {
        const char* name;
        Vec2 direct;
        Vec2 expected;
    };
    // Dividing by a length of zero would give values that aren't numbers, so zero and near-zero
    // vectors give zero. The 3-4-5 row divides by its length 5, giving (0.6, 0.8).
    const Case cases[] = {
        {"zero", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"tiny", {1e-9f, -1e-9f}, {0.0f, 0.0f}},
        {"3-4-5", {3.0f, 4.0f}, {0.6f, 0.8f}},
        {"unit already", {0.0f, -1.0f}, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::AttackParams attack;
        attack.direct = c.direct;
        const Vec2 n = attack.NormalizedDirect();
        EXPECT_NEAR(n.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(n.y, c.expected.y, 1e-6f);
    }
}

}  // namespace
}  // namespace combat_test
