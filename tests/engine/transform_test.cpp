/*
 * Checks how a transform's local values turn into world values and back through its parents, and
 * how the hierarchy is changed and searched. The tests build small trees of game objects in the
 * fixture's engine, set local or world values and read the other side. No frame is stepped, so
 * world values must be right as soon as a setter returns. Angles are in degrees, and z adds up
 * along the parents without being scaled or turned.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class TransformTest : public testing_support::EngineTest {};

// Turning goes through sine and cosine, so positions are compared within a small tolerance.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 1});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2});
    auto& child = engine::GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 2});

    // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns by 90 to (0, 2) and shifts by
    // (10, 0) to (10, 2).
    ExpectNear(child.transform().position().xy(), {10, 2});
    EXPECT_FLOAT_EQ(child.transform().position().z, 3);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
    ExpectNear(child.transform().InverseTransformPoint({10, 2}), {0, 0});

    child.transform().SetPosition(Vec3{12, 0, 3});
    // The same steps undone in reverse: (12, 0) less (10, 0) is (2, 0), turned back by 90 it is
    // (0, -2), and halved it is (0, -1).
    ExpectNear(child.transform().localPosition().xy(), {0, -1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    auto& a = engine::GameObject::Create("a");
    a.transform().SetLocalPosition({5, 5});
    auto& b = engine::GameObject::Create("b");
    b.transform().SetLocalPosition({1, 1});

    // With true the world place stays and the local one is worked out again: (1, 1) - (5, 5) =
    // (-4, -4).
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position().xy(), {1, 1});
    ExpectNear(b.transform().localPosition().xy(), {-4, -4});

    // With false the local values stay as they are, so without a parent (-4, -4) becomes the world
    // position and the object jumps.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position().xy(), {-4, -4});
}

TEST_F(TransformTest, MirroredParentTurnsChildrenTheOtherWay) {
    auto& body = engine::GameObject::Create("body");
    body.transform().SetLocalScale({-1, 1});
    auto& arm = engine::GameObject::Create("arm", &body.transform());
    arm.transform().SetLocalRotation(30);
    // A scale that is negative on one axis flips the sense of turning, so the local 30 reads as
    // -30 in the world; setting a world angle must flip it back.
    EXPECT_FLOAT_EQ(arm.transform().rotation(), -30);
    arm.transform().SetRotation(-45);
    EXPECT_FLOAT_EQ(arm.transform().localRotation(), 45);
}

TEST_F(TransformTest, HierarchyRefusesCyclesAndFindsByPath) {
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b", &a.transform());
    auto& c = engine::GameObject::Create("c", &b.transform());
    // c is already below a, so this would close a loop; the call leaves a without a parent and the
    // tree as it was.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    // Each part of a path names a direct child, so the grandchild c is found through "b/c" and not
    // by its bare name.
    EXPECT_EQ(a.transform().Find("c"), nullptr);
    EXPECT_TRUE(c.transform().IsChildOf(&a.transform()));
    EXPECT_EQ(&c.transform().root(), &a.transform());
}

TEST_F(TransformTest, FindFirstOfTypeSkipsInactiveObjectsUnlessAsked) {
    // A type local to this test, so no other object can answer the search.
    struct Marker : engine::Component {};
    auto& hidden = engine::GameObject::Create("hidden");
    auto& m = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(engine->FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine->FindFirstObjectOfType<Marker>(true), &m);
    hidden.SetActive(true);
    EXPECT_EQ(engine->FindFirstObjectOfType<Marker>(), &m);
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    auto& top = engine::GameObject::Create("top");
    auto& mid = engine::GameObject::Create("mid", &top.transform());
    auto& leaf = engine::GameObject::Create("leaf", &mid.transform());
    mid.transform().SetLocalPosition({1, 0, 1});
    leaf.transform().SetLocalPosition({1, 0, 1});
    leaf.transform().SetLocalRotation(10);
    // Each step reads the leaf (so its world values are kept), then changes something above it.
    struct Case {
        const char* change;
        void (*apply)(engine::GameObject& top, engine::GameObject& mid);
        Vec2 position;
        float rotation;
        float z;
    };
    // The changes add up: each case starts from the tree the one before left, so their order
    // matters. After the middle turns, it stands at (1, 5) and the leaf's (1, 0) becomes (0, 1),
    // giving (1, 6) and 90 + 10 = 100 degrees. Mirroring the top then negates x and the angle.
    // Once the middle leaves with its local values, the top's move, mirror and z of 3 all drop
    // out.
    const Case cases[] = {
        {"nothing yet", [](engine::GameObject&, engine::GameObject&) {}, {2, 0}, 10, 2},
        {"the top moves",
         [](engine::GameObject& t, engine::GameObject&) {
             t.transform().SetPosition(Vec3{0, 5, 3});
         },
         {2, 5},
         10,
         5},
        {"the middle turns",
         [](engine::GameObject&, engine::GameObject& m) { m.transform().SetLocalRotation(90); },
         {1, 6},
         100,
         5},
        {"the top mirrors",
         [](engine::GameObject& t, engine::GameObject&) {
             t.transform().SetLocalScale({-1, 1});
         },
         {-1, 6},
         -100,
         5},
        {"the middle leaves the top",
         [](engine::GameObject&, engine::GameObject& m) { m.transform().SetParent(nullptr, false); },
         {1, 1},
         100,
         2},
    };
    // The first case changes nothing, so its reads make the leaf keep world values before the top
    // moves; a kept value that missed a change would fail in the next case.
    for (const Case& c : cases) {
        c.apply(top, mid);
        EXPECT_NEAR(leaf.transform().position().x, c.position.x, 1e-4f) << c.change;
        EXPECT_NEAR(leaf.transform().position().y, c.position.y, 1e-4f) << c.change;
        EXPECT_NEAR(leaf.transform().rotation(), c.rotation, 1e-4f) << c.change;
        EXPECT_FLOAT_EQ(leaf.transform().position().z, c.z) << c.change;
    }
}

}  // namespace
