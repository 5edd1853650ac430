/*
 * Checks that the physics world draws collider outlines into a render list only once debug drawing
 * is on, and that the shapes have the right count, size and place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render_list.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

using Kind = engine::DrawCommand::Kind;

class DebugDrawTest : public PhysicsTest {};

TEST_F(DebugDrawTest, OutlinesEveryColliderWhenSwitchedOn) {
    MakeBox("box", {2, 3}, {2, 2});
    GameObject& ball = GameObject::Create("ball");
    ball.AddComponent<engine::CircleCollider2D>(0.5f);
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {0, 0}, {5, 0}});
    // No step runs in this test, so the positions set on the transforms are passed to the physics
    // world by hand before drawing.
    world->SyncTransforms();

    engine::RenderList list;
    world->Draw(list);
    EXPECT_TRUE(list.commands().empty()) << "off unless asked for";

    world->SetDebugDraw(true);
    world->Draw(list);
    int lines = 0, circles = 0;
    for (const auto& c : list.commands()) {
        if (c.kind == Kind::Line) ++lines;
        if (c.kind == Kind::Circle) {
            ++circles;
            EXPECT_FALSE(c.filled);
            EXPECT_FLOAT_EQ(c.width, 0.5f);
        }
        // Five points mark the box: four corners and the first one repeated. Centred at (2, 3)
        // with size 2, it reaches left to 1 and up to 4.
        if (c.kind == Kind::Line && c.count == 5) {
            const auto pts = list.PointsOf(c);
            EXPECT_EQ(pts.front(), pts.back()) << "a closed outline";
            float minX = pts[0].x, maxY = pts[0].y;
            for (Vec2 p : pts) minX = std::min(minX, p.x), maxY = std::max(maxY, p.y);
            EXPECT_NEAR(minX, 1.0f, 1e-4f);
            EXPECT_NEAR(maxY, 4.0f, 1e-4f);
        }
    }
    EXPECT_EQ(lines, 3) << "the box and two ground segments";
    EXPECT_EQ(circles, 1);
}

}  // namespace
}  // namespace physics_test
