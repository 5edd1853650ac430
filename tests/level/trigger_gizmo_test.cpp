/*
 * Checks that a node and a path add draw commands only while the shared MapGizmos::visible flag is
 * on. Both are drawn into one list per pass, and the flag is switched back off after the test.
 */
#include "level/trigger_gizmo.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/render_list.h"
#include "level/node_map.h"
#include "level/path_curve.h"
#include "level/path_follow.h"
#include "support/engine_fixture.h"

namespace {

class TriggerGizmoTest : public testing_support::EngineTest {
protected:
    // The flag is static, so without this reset the last pass would leave it on for later tests.
    ~TriggerGizmoTest() override { slowshot::MapGizmos::visible = false; }
};

// A level's wiring (node boxes, their labels, the ridden path) is for authors, not players.
TEST_F(TriggerGizmoTest, MapWiringIsDrawnOnlyWhenAsked) {
    auto& nodeObject = engine::GameObject::Create("Node_Run");
    nodeObject.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 4.0f}).SetIsTrigger(true);
    auto& node = nodeObject.AddComponent<slowshot::NodeMap>();
    auto& path = engine::GameObject::Create("Path_1").AddComponent<slowshot::PathCurve>(
        engine::BezierPath::Line({0, 0, 0}, {10, 0, 0}));

    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "shown" : "hidden");
        slowshot::MapGizmos::visible = visible;
        // A new list per pass, so commands from one setting cannot count for the other.
        engine::RenderList list;
        node.Draw(list);
        path.Draw(list);
        EXPECT_EQ(list.commands().empty(), !visible);
    }
}

}  // namespace
