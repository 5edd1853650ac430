// The shipped maps load, validate, and carry the player's hit zone from the start to Win.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/render_list.h"
#include "game/map_content.h"
#include "level/map_builder.h"
#include "level/map_loader.h"
#include "level/trigger_gizmo.h"
#include "map_test_support.h"

namespace {

using map_test::FakeRegistry;
using map_test::MapTest;

// Asset paths without extension. Both tests that loop over this list stop at the first failed
// ASSERT, so a broken first map hides the state of the second.
const char* const kShippedMaps[] = {"Maps/Normal/Chapter1/Map_1", "Maps/HeadShot/Chapter1/Map_1"};

TEST(MapShippedTest, EveryShippedMapLoadsWithoutProblems) {
    slowshot::RegisterMapContent();  // as the game and levelcheck do before loading
    for (const char* path : kShippedMaps) {
        SCOPED_TRACE(path);
        auto result = slowshot::LoadMapDef(path);
        ASSERT_TRUE(result.ok()) << result.error;
        const slowshot::MapDef& def = *result.value;
        EXPECT_TRUE(slowshot::ValidateMapDef(def).empty());
        EXPECT_TRUE(slowshot::CheckActionVerbs(def).empty()) << "every action of this folder is known";
        // From here on the checks concern content, not validity: a shipped map must hold at least
        // one checkpoint, sequenced node, camera offset zone and cinematic. Removing the last of a
        // kind from a map fails this test even if the map still loads.
        EXPECT_GE(def.checkPoints.size(), 1u);
        EXPECT_TRUE(
            std::any_of(def.nodes.begin(), def.nodes.end(), [](const auto& n) { return n.followNodeId; }));
        EXPECT_GE(def.cameraOffsetZones.size(), 1u);
        EXPECT_GE(def.cinematics.size(), 1u);
    }
}

class MapShippedRideTest : public MapTest {
protected:
    // Runs after the MapTest constructor, so layers and scene exist by then. It is repeated for
    // every test of this class, so registration has to tolerate being called more than once in a
    // process.
    MapShippedRideTest() { slowshot::RegisterMapContent(); }
};

TEST_F(MapShippedRideTest, EachShippedMapIsRiddenFromStartToWin) {
    for (const char* path : kShippedMaps) {
        SCOPED_TRACE(path);
        auto def = slowshot::LoadMapDef(path);
        ASSERT_TRUE(def.ok()) << def.error;
        slowshot::Map& map = slowshot::BuildMap(*def.value, scene);
        auto& registry = engine::GameObject::Create("MapManager").AddComponent<FakeRegistry>();
        // The handle takes the component and its interface separately. It must be set before the
        // ride, or the checkpoint passed on the way would not reach this fake.
        map.registry = engine::Handle<slowshot::IMapRegistrySeam>(&registry, registry);
        ASSERT_TRUE(map.Init(5.0f));
        SetRunning();
        map_test::Receiver& receiver = MakeProbe(map.startPos().xy());
        // Gives physics two frames with the probe at the start before the map moves.
        Step(2);

        int steps = 0;
        // The limit keeps a map that cannot be won from looping forever: 2000 steps of 0.05 s are
        // 100 s, or 500 units at speed 5. The check of Won() after the loop tells the two exits
        // apart.
        while (!Won() && steps < 2000) {
            // A step moves 0.25 units, half the probe's width of 0.5, so successive sensor
            // positions overlap and no trigger on the route is jumped over.
            Ride(map, 0.05f);
            MoveProbe(map.currentPos().xy(), 2);
            ++steps;
        }
        EXPECT_TRUE(Won());
        EXPECT_NEAR(map.currentPos().x, map.endPos().x, 1e-3f);
        EXPECT_EQ(map.currentPath(), static_cast<int>(map.pathFollows.size()) - 1);
        EXPECT_EQ(registry.passed, std::vector<int>{1}) << "the checkpoint was passed once";

        // Every node fired once, in route order.
        const auto& nodes = def.value->nodes;
        // Has to be fatal, because the loop below indexes both lists together. Deliveries are
        // compared by position, so the map file must list its nodes in route order.
        ASSERT_EQ(receiver.received.size(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(receiver.received[i].state, nodes[i].stateParams.state) << nodes[i].name;
            EXPECT_EQ(receiver.received[i].slow, nodes[i].stateParams.slow) << nodes[i].name;
        }
        engine::Destroy(map.gameObject());
        engine::Destroy(*probe);
        engine::Destroy(registry.gameObject());
        Step();
        // One game manager serves both maps. Leaving Win here keeps the first map's result from
        // being read as the second's.
        gm->ChangeState(slowshot::GameManager::GameState::Start);
    }
}

TEST_F(MapShippedRideTest, TheMapDrawsGroundPathAndTriggers) {
    // The path and the triggers are the level's wiring, drawn when asked for (--gizmos).
    slowshot::MapGizmos::visible = true;
    // The flag is static and would leak into later tests; the destructor clears it even when an
    // ASSERT returns early.
    struct Hide {
        ~Hide() { slowshot::MapGizmos::visible = false; }
    } hide;
    auto def = slowshot::LoadMapDef(kShippedMaps[0]);
    ASSERT_TRUE(def.ok()) << def.error;
    slowshot::Map& map = slowshot::BuildMap(*def.value, scene);
    ASSERT_TRUE(map.Init(5.0f));
    Step();

    engine::RenderList list;
    // Walks the map's transform tree with an explicit stack and calls Draw on each component
    // directly, so the list holds what the map's own objects emit and nothing from the rest of the
    // scene.
    std::vector<engine::Transform*> open{&map.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (const auto& c : t->gameObject().components()) c->Draw(list);
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    // Draw order separates the layers in the counts: ground shapes are expected at 10, path lines
    // at 40.
    auto count = [&](engine::DrawCommand::Kind kind, int order) {
        return std::count_if(
            list.commands().begin(), list.commands().end(),
            [&](const engine::DrawCommand& c) { return c.kind == kind && c.order == order; });
    };
    auto hasText = [&](std::string_view text) {
        return std::any_of(list.commands().begin(), list.commands().end(), [&](const engine::DrawCommand& c) {
            return c.kind == engine::DrawCommand::Kind::Text && list.TextOf(c) == text;
        });
    };
    EXPECT_EQ(count(engine::DrawCommand::Kind::Polygon, 10), 3)
        << "two ground polygons and the ledge, filled";
    EXPECT_EQ(count(engine::DrawCommand::Kind::Line, 10), 1) << "the pit's edge chain";
    EXPECT_EQ(count(engine::DrawCommand::Kind::Line, 40), 3) << "one line per segment";
    // The labels must match in full, and they come from the content of the first shipped map.
    // Renaming a node's state or changing its slow flag there means updating these strings.
    EXPECT_TRUE(hasText("#1 Run"));
    EXPECT_TRUE(hasText("#4 AttackLv4_1 slow"));
    EXPECT_TRUE(hasText("CP 1"));
    EXPECT_TRUE(hasText("listener"));
    EXPECT_TRUE(hasText("trigger Player"));
    EXPECT_TRUE(hasText("cinema Cinema_Look"));
}

}  // namespace
