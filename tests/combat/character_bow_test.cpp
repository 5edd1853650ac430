/*
 * Follows a bow that falls from an archer's hand and comes back. A bone follower holds it on the
 * arm until DropBow switches the follower off and gives the bow a body and a collider. RestoreBow
 * removes both, glides the bow to the recorded pose and lets it follow again. The pose must
 * therefore be recorded while the bow is on the hand, before the first drop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "character_fixtures.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_system.h"

namespace combat_test {
namespace {

using engine::Vec3;

/// An archer whose bow rides the arm bone (0.3 right, 1 up of the archer at (2, 0)).
class CharacterBowTest : public CharacterTest {
protected:
    CharacterBowTest() : archer(MakeSkeletonObject<TestCharacter>("archer", {2.0f, 0.0f, 0.0f})) {
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>(engine::Vec2{0.0f, -10.0f}));
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        bow = &engine::GameObject::Create("bow", &archer.transform());
        follower = &bow->AddComponent<engine::BoneFollower>("arm", false);
        follower->SetSkeleton(archer.skeletonAnimation.Get());
        // A turn other than zero, so that a restored rotation can be told from a default one. The
        // follower moves the bow but leaves this angle alone.
        bow->transform().SetLocalRotation(20.0f);
        archer.objBow = bow;
        archer.bowBoneFollower = follower;
        archer.Init();
        Step();  // the follower places the bow on the hand
        archer.RecordBowRestorePose();
    }
    // Drops the seeded source, so that its fixed numbers don't reach later tests.
    ~CharacterBowTest() override { engine::Random::SetSource(nullptr); }

    TestCharacter& archer;
    engine::GameObject* bow = nullptr;
    engine::BoneFollower* follower = nullptr;
};

TEST_F(CharacterBowTest, RecordsTheBowsPoseOnTheHand) {
    EXPECT_NEAR(archer.bowRestoreLocalPosition.x, 0.3f, 1e-5f);
    EXPECT_NEAR(archer.bowRestoreLocalPosition.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(archer.bowRestoreLocalRotation, 20.0f);
}

TEST_F(CharacterBowTest, TheBowFallsWithABodyOfItsOwnOnce) {
    archer.DropBow();
    archer.DropBow();  // a second death blow adds nothing
    EXPECT_FALSE(follower->enabled());
    ASSERT_EQ(bow->GetComponents<engine::Rigidbody2D>().size(), 1u);
    EXPECT_EQ(bow->GetComponents<engine::PolygonCollider2D>().size(), 1u);
    const engine::Rigidbody2D& body = *bow->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body.bodyType(), engine::BodyType2D::Dynamic);
    EXPECT_FALSE(body.sleepingAllowed());
    EXPECT_FALSE(body.continuous());

    const float y = bow->transform().position().y;
    // At gravity 10 a second's fall is about 5 units. The strongest upward fling, 2 a second, wins
    // back 2, which still leaves 3, more than the 2 asked for.
    Step(64);  // a second of falling outweighs any upward fling
    EXPECT_LT(bow->transform().position().y, y - 2.0f);
}

TEST_F(CharacterBowTest, TheFallingBowIsFlungWithWholeSpeedsFromMinus3To2) {
    // Gathers the speeds of both axes over sixty seeds, so the test also fails if a value in the
    // range never turns up.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(seed));
        archer.DropBow();
        const engine::Vec2 v = bow->GetComponent<engine::Rigidbody2D>()->velocity();
        for (float component : {v.x, v.y}) {
            EXPECT_EQ(component, std::round(component));
            EXPECT_GE(component, -3.0f);
            EXPECT_LE(component, 2.0f);
            seen.insert(static_cast<int>(component));
        }
        // A bow that already has a body isn't flung again, so each round must take the body off,
        // and wait a frame for it to go, before the next drop.
        archer.RestoreBow();
        Step();
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST_F(CharacterBowTest, RestoreTurnsAtOnceGlidesBackThenFollowsAgain) {
    archer.DropBow();
    Step(20);
    bow->transform().SetLocalRotation(123.0f);  // tumbled while falling
    archer.RestoreBow();
    EXPECT_FLOAT_EQ(bow->transform().localRotation(), 20.0f);
    // The rotation is back within the call, but the body and collider are gone only after a frame.
    Step();
    EXPECT_EQ(bow->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(bow->GetComponent<engine::PolygonCollider2D>(), nullptr);

    Step(30);  // about half way
    EXPECT_FALSE(follower->enabled());
    EXPECT_GT(Vec3::Distance(bow->transform().localPosition(), archer.bowRestoreLocalPosition), 0.01f);

    // That makes 71 frames since the restore, enough for the glide to end and the follower to take
    // over.
    Step(40);
    EXPECT_TRUE(follower->enabled());
    EXPECT_NEAR(bow->transform().localPosition().x, 0.3f, 1e-4f);
    EXPECT_NEAR(bow->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(CharacterBowTest, WithoutABoneFollowerTheBowStaysPut) {
    // Clears just the archer's reference. The component stays on the bow, and it must still be
    // enabled after the drop.
    archer.bowBoneFollower.Reset();
    archer.DropBow();
    EXPECT_EQ(bow->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(follower->enabled());
}

}  // namespace
}  // namespace combat_test
