/*
 * Places colliders in a gravity-free world and asks it for rays and for point, circle and box
 * overlaps. Answers are compared as lists of object names in the order returned, so a wrong order
 * fails as much as a wrong hit. Many tests query without stepping first, because a new collider is
 * found at once; a step or a sync is run where a moved transform or a destroyed object has to take
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Keeps the order and any repeats of the hits, which is what lets callers check sorting and
    // that a collider is listed once.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (const Collider2D* c : colliders) out.push_back(c->gameObject().name());
        return out;
    }
};

TEST_F(QueriesTest, RaycastAllListsEveryColliderNearestFirst) {
    // Made out of order, with a circle and a trigger among them.
    MakeBox("x8", {8, 0});
    MakeBox("x2", {2, 0});
    GameObject& circle = GameObject::Create("x6");
    circle.transform().SetPosition(Vec2{6, 0});
    circle.AddComponent<engine::CircleCollider2D>(0.5f);
    MakeBox("x4", {4, 0}, {1, 1}, true);
    MakeBox("x10", {10, 0});
    MakeBox("off the ray", {5, 3});

    // The direction has length 2 on purpose: it gives only the heading, and the ray is still 20
    // units long.
    const auto hits = world->RaycastAll({0, 0}, {2, 0}, 20);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"x2", "x4", "x6", "x8", "x10"}));
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        // Centres stand at 2, 4, 6 and so on, and each shape reaches 0.5 towards the origin, so
        // the near sides are at 1.5, 3.5, 5.5, 7.5 and 9.5. The circle fits the same formula
        // because its radius is 0.5.
        const float near = 2.0f * static_cast<float>(i + 1) - 0.5f;
        EXPECT_NEAR(hits[i].distance, near, 0.02f);
        EXPECT_NEAR(hits[i].fraction, near / 20.0f, 0.001f);
        EXPECT_NEAR(hits[i].point.x, near, 0.02f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
    }

    const auto closest = world->Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest.collider->gameObject().name(), "x2");
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 1.0f)) << "the ray ends before the first box";
}

TEST_F(QueriesTest, RaycastAllIntoACallersListReusesIt) {
    MakeBox("a", {2, 0});
    MakeBox("b", {4, 0});
    // Starts with a stale entry, so the call has to replace the contents and not append: two hits,
    // not three.
    std::vector<engine::RaycastHit2D> hits{engine::RaycastHit2D{}};
    EXPECT_EQ(world->RaycastAll({0, 0}, {1, 0}, 10, PhysicsWorld::kAllLayers, true, hits), 2u);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"a", "b"}));
    // This ray runs at y 5, above both boxes. A miss must empty the list, or the caller would read
    // the hits of the previous ray.
    EXPECT_EQ(world->RaycastAll({0, 5}, {1, 0}, 10, PhysicsWorld::kAllLayers, true, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

struct TriggerCase {
    const char* name;
    bool includeTriggers;
    const char* closest;
    std::vector<std::string> all;
};

TEST_F(QueriesTest, RaysSeeOrIgnoreTriggers) {
    MakeBox("sensor", {2, 0}, {1, 1}, true);
    MakeBox("wall", {4, 0});
    const TriggerCase cases[] = {
        {"triggers seen", true, "sensor", {"sensor", "wall"}},
        {"triggers ignored", false, "wall", {"wall"}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With triggers ignored the ray has to carry on through the sensor to the wall; stopping
        // at the sensor and then dropping it would give no hit.
        auto hit = world->Raycast({0, 0}, {1, 0}, 10, PhysicsWorld::kAllLayers, c.includeTriggers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.closest);
        EXPECT_EQ(Names(world->RaycastAll({0, 0}, {1, 0}, 10, PhysicsWorld::kAllLayers, c.includeTriggers)),
                  c.all);
    }
}

TEST_F(QueriesTest, LayerMasksPickTheLayersAndFollowALayerChangeAtOnce) {
    MakeBox("on3", {2, 0}, {1, 1}, false, 3);
    GameObject& moving = MakeBox("on5", {4, 0}, {1, 1}, false, 5);
    const uint16_t only5 = engine::Layers::CategoryBits(5);
    EXPECT_EQ(Names(world->RaycastAll({0, 0}, {1, 0}, 10, only5)), (std::vector<std::string>{"on5"}));
    EXPECT_EQ(world->Raycast({0, 0}, {1, 0}, 10, only5).collider->gameObject().name(), "on5");
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 10, engine::Layers::CategoryBits(7)));
    // No step follows the change, so the queries below show that the new layer reaches the shape
    // at once. The object keeps its name \"on5\" while it is on layer 7.
    moving.SetLayer(7);
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 10, only5));
    EXPECT_EQ(Names(world->OverlapPoint({4, 0}, engine::Layers::CategoryBits(7))),
              (std::vector<std::string>{"on5"}));
}

TEST_F(QueriesTest, ARayThatCannotBeCastHitsNothing) {
    MakeBox("box", {2, 0});
    struct Case {
        const char* name;
        Vec2 direction;
        float distance;
    };
    // The box lies ahead on the x axis, so the infinite ray would reach it if it were cast. An
    // empty answer means the input was refused, not shortened or turned around.
    const Case cases[] = {
        {"zero direction", {0, 0}, 10},    {"zero distance", {1, 0}, 0},
        {"negative distance", {1, 0}, -5}, {"infinite distance", {1, 0}, INFINITY},
        {"not a number", {NAN, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(world->Raycast({0, 0}, c.direction, c.distance));
        EXPECT_TRUE(world->RaycastAll({0, 0}, c.direction, c.distance).empty());
    }
}

// A ray that starts inside a collider does not report it, and goes on to what lies ahead. Code
// that needs to know what surrounds the start has to ask OverlapPoint as well.
TEST_F(QueriesTest, AColliderAroundTheOriginIsLeftToOverlapPoint) {
    MakeBox("around", {0, 0}, {2, 2});
    MakeBox("ahead", {3, 0});
    EXPECT_EQ(Names(world->RaycastAll({0, 0}, {1, 0}, 10)), (std::vector<std::string>{"ahead"}));
    EXPECT_EQ(Names(world->OverlapPoint({0, 0})), (std::vector<std::string>{"around"}));
}

TEST_F(QueriesTest, AConcavePolygonIsHitOnceAndNotFilledIn) {
    GameObject& l = GameObject::Create("L");
    l.AddComponent<engine::PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    // Along the foot of the L, through more than one piece.
    const auto hits = world->RaycastAll({-1, 0.5f}, {1, 0}, 10);
    // The collider is made of several convex pieces, and a ray through two of them must still give
    // one hit, the nearest: from x -1 to the side at x 0 is a distance of 1.
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"L"}));
    EXPECT_NEAR(hits[0].distance, 1.0f, 0.02f);
    // The ray ends at x 1.5, half a unit short of the upright part's side at x 1. A filled-in hull
    // would reach x 2 at this height and be hit.
    EXPECT_FALSE(world->Raycast({5, 3}, {-1, 0}, 3.5f)) << "the notch of the L is empty";
    EXPECT_TRUE(world->OverlapPoint({3, 3}).empty());
    EXPECT_EQ(Names(world->OverlapPoint({0.5f, 3.5f})), (std::vector<std::string>{"L"}));
}

TEST_F(QueriesTest, ABadOutlineIsReportedWithItsObjectAndStillGivesAShape) {
    engine::ScopedLogCapture capture;
    GameObject& crossed = GameObject::Create("bow tie");
    crossed.AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    GameObject& flat = GameObject::Create("flat");
    flat.AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{5, 0}, {6, 0}, {7, 0}});
    // The point lies in the upper gap between the two triangles of the bow tie, so only the hull,
    // a 2 by 2 square, contains it.
    EXPECT_EQ(Names(world->OverlapPoint({1, 1.8f})), (std::vector<std::string>{"bow tie"})) << "its hull";
    EXPECT_TRUE(world->OverlapPoint({6, 0}).empty());
    // Further steps must not report the same outlines again: the count below stays at one line for
    // each object.
    StepFixed(3);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("'bow tie': its outline of 4 corners crosses itself"));
    EXPECT_TRUE(capture.Contains("'flat': its outline of 3 corners encloses no area"));
}

// A dropped weapon's outline is cut once for every collider that has it; each collider still
// says what was wrong with its outline, under its own name.
TEST_F(QueriesTest, CollidersOfOneOutlineShareItsCutAndEachReportsItsFault) {
    engine::ScopedLogCapture capture;
    const std::vector<Vec2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    GameObject& first = GameObject::Create("first");
    first.AddComponent<engine::PolygonCollider2D>(bowTie);
    GameObject& second = GameObject::Create("second");
    second.transform().SetPosition(Vec2{10, 0});
    second.AddComponent<engine::PolygonCollider2D>(bowTie);
    EXPECT_EQ(Names(world->OverlapPoint({1, 1.8f})), (std::vector<std::string>{"first"}));
    // The same local point as above, moved by the second object's x of 10. Sharing a cut must not
    // share a position.
    EXPECT_EQ(Names(world->OverlapPoint({11, 1.8f})), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(capture.Contains("'first': its outline of 4 corners crosses itself"));
    EXPECT_TRUE(capture.Contains("'second': its outline of 4 corners crosses itself"));

    // Both colliders still hold this outline, so asking twice gives the same handle, while a
    // different outline gets a cut of its own.
    const auto cut = world->CutOutline(bowTie);
    EXPECT_EQ(world->CutOutline(bowTie), cut) << "one cut while a collider keeps it";
    EXPECT_NE(world->CutOutline(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}}), cut);
    EXPECT_EQ(cut->outline, engine::ConvexPieces::Outline::Crossed);
}

TEST_F(QueriesTest, EdgesAreSeenFromBothSides) {
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    // The normal faces the side the ray came from, so one edge answers with y 1 from above and y
    // -1 from below.
    const auto fromAbove = world->Raycast({0, 3}, {0, -1}, 10);
    const auto fromBelow = world->Raycast({0, -3}, {0, 1}, 10);
    ASSERT_TRUE(fromAbove);
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(fromAbove.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(fromBelow.normal.y, -1.0f, 1e-4f);
    EXPECT_TRUE(world->OverlapPoint({0, 0}).empty()) << "an edge encloses nothing";
}

TEST_F(QueriesTest, OverlapsFilterByMaskAndTriggerAndComeInCreationOrder) {
    // \"b\" is made before \"a\", so the expected lists follow creation and cannot be mistaken for
    // order by name or by x.
    MakeBox("b", {1, 0}, {1, 1}, false, 2);
    MakeBox("a", {-1, 0}, {1, 1}, false, 3);
    MakeBox("sensor", {0, 1}, {1, 1}, true, 2);
    MakeBox("far", {10, 0});
    const uint16_t layer2 = engine::Layers::CategoryBits(2);
    struct Case {
        const char* name;
        std::vector<Collider2D*> found;
        std::vector<std::string> expected;
    };
    // The queries run while this table is built, before the loop. The small circle spans x -0.2 to
    // 0.2, between box sides at -0.5 and 0.5. The turned box would, unturned, miss both side boxes
    // and meet the sensor above; at 90 degrees it does the opposite.
    const Case cases[] = {
        {"circle", world->OverlapCircle({0, 0}, 1.0f), {"b", "a", "sensor"}},
        {"circle on layer 2", world->OverlapCircle({0, 0}, 1.0f, layer2), {"b", "sensor"}},
        {"circle without triggers",
         world->OverlapCircle({0, 0}, 1.0f, PhysicsWorld::kAllLayers, false),
         {"b", "a"}},
        {"small circle between", world->OverlapCircle({0, -0.3f}, 0.2f), {}},
        {"box", world->OverlapBox({0, 0}, {3.2f, 0.5f}), {"b", "a"}},
        {"turned box", world->OverlapBox({0, 0}, {0.2f, 3.0f}, 90.0f), {"b", "a"}},
        {"point", world->OverlapPoint({1.2f, 0.2f}), {"b"}},
        {"point on a trigger", world->OverlapPoint({0, 1}), {"sensor"}},
        {"point, triggers off", world->OverlapPoint({0, 1}, PhysicsWorld::kAllLayers, false), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(c.found), c.expected);
    }
}

TEST_F(QueriesTest, NewCollidersAreQueryableAtOnceMovedOnesAfterTheStep) {
    GameObject& box = MakeBox("box", {2, 0});
    EXPECT_TRUE(world->Raycast({0, 0}, {1, 0}, 5)) << "built before the query";
    // Setting a transform does not move the shape by itself. The world takes the new place over in
    // SyncTransforms or in the next step, so a query in between answers for the old place.
    box.transform().SetPosition(Vec2{2, 10});
    EXPECT_TRUE(world->Raycast({0, 0}, {1, 0}, 5)) << "still where the last step left it";
    world->SyncTransforms();
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 5));
    box.transform().SetPosition(Vec2{2, 0});
    StepFixed();
    EXPECT_TRUE(world->Raycast({0, 0}, {1, 0}, 5));
}

TEST_F(QueriesTest, AHitReadsFalseOnceItsColliderIsDestroyed) {
    GameObject& box = MakeBox("box", {2, 0});
    const auto hit = world->Raycast({0, 0}, {1, 0}, 5);
    ASSERT_TRUE(hit);
    engine::Destroy(box);
    // The destroy is completed during a frame, so one has to run before the stored hit is read
    // again.
    StepFixed();
    EXPECT_FALSE(hit);
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 5));
}

TEST_F(QueriesTest, ShapesFollowTheObjectsScaleMirrorAndRotation) {
    struct Case {
        const char* name;
        Vec2 scale;
        float rotation;
        Vec2 inside;
        Vec2 outside;
    };
    // A 2x1 box offset by (2, 0) in local units.
    const Case cases[] = {
        {"plain", {1, 1}, 0, {2.9f, 0}, {-2, 0}},
        {"mirrored", {-1, 1}, 0, {-2.9f, 0}, {2, 0}},
        {"scaled", {2, 1}, 0, {5.9f, 0}, {1.5f, 0}},
        {"turned", {1, 1}, 90, {0, 2.9f}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = GameObject::Create("box");
        o.transform().SetLocalScale(c.scale);
        o.transform().SetLocalRotation(c.rotation);
        o.AddComponent<BoxCollider2D>(Vec2{2, 1}).SetOffset({2, 0});
        EXPECT_FALSE(world->OverlapPoint(c.inside).empty());
        EXPECT_TRUE(world->OverlapPoint(c.outside).empty());
        // The box must be gone before the next case: the plain one covers (2, 0), which the
        // mirrored case expects to be empty.
        engine::Destroy(o);
        StepFixed();
    }
}

TEST_F(QueriesTest, ColliderBoundsAndOwnPointTest) {
    GameObject& o = MakeBox("box", {1, 2}, {2, 4});
    const auto& box = *o.GetComponent<BoxCollider2D>();
    // Centre (1, 2) and size (2, 4) give x 0 to 2 and y 0 to 4. The tolerance leaves room for a
    // small margin around the shape.
    const engine::Bounds2D b = box.bounds();
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.min.x, 0.0f, 0.02f);
    EXPECT_NEAR(b.max.y, 4.0f, 0.02f);
    EXPECT_TRUE(box.OverlapPoint({1, 3.5f}));
    EXPECT_FALSE(box.OverlapPoint({1, 4.5f}));
    // Switching the collider off empties its bounds at once, with no step in between.
    o.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(box.bounds().empty);
}

}  // namespace
}  // namespace physics_test
