#pragma once

// A tiny map built in code, a probe that plays the player's hit zone, and the shared fakes for the
// parts a map talks to (profile, sounds), with a fake level registry.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/input_manager.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/game_manager.h"
#include "level/check_point.h"
#include "level/listener_trigger.h"
#include "level/map.h"
#include "level/node_map.h"
#include "level/path_curve.h"
#include "level/path_follow.h"
#include "level/player_state_params.h"
#include "level/trigger_box.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace map_test {

/// Records the checkpoints the map reports.
class FakeRegistry : public engine::Component, public slowshot::IMapRegistrySeam {
public:
    void UpdateLevelStatistic(int checkpoint) override { passed.push_back(checkpoint); }
    std::vector<int> passed;
};

/// Receives path-node orders, as the player's hit zone does.
class Receiver : public engine::Component, public slowshot::IPathOrdersReceiver {
public:
    void OnPathOrders(const slowshot::PlayerStateParams& orders) override { received.push_back(orders); }
    std::vector<slowshot::PlayerStateParams> received;
};

/// One straight segment of a tiny map, from `from` to `to`.
struct Line {
    engine::Vec2 from;
    engine::Vec2 to;
};

/// A map of straight segments (by default three of length 10 along y = 0: 0..10, 10..20, 20..30),
/// built in code under a "Map" object. Nothing is initialised.
inline slowshot::Map& MakeTinyMap(std::vector<Line> lines = {
                                      {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}) {
    engine::GameObject& root = engine::GameObject::Create("Map");
    auto& map = root.AddComponent<slowshot::Map>();
    map.id = 1;
    map.file = "Maps/Test/Map_1.json";
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& o = engine::GameObject::Create("Path_" + std::to_string(i + 1), &root.transform());
        auto& curve = o.AddComponent<slowshot::PathCurve>(
            engine::BezierPath::Line(engine::Vec3{lines[i].from, 0}, engine::Vec3{lines[i].to, 0}));
        auto& follow = o.AddComponent<slowshot::PathFollow>();
        follow.pathCurve = &curve;
        map.pathFollows.emplace_back(&follow);
    }
    return map;
}

/// A trigger box under `parent` at `position` on the map's trigger layer.
inline engine::GameObject& MakeTriggerObject(engine::Transform& parent, const std::string& name,
                                             engine::Vec2 position, engine::Vec2 size = {0.5f, 4.0f}) {
    auto& o = engine::GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(engine::Vec3{position, 0});
    o.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Node_Map));
    o.AddComponent<engine::BoxCollider2D>(size).SetIsTrigger(true);
    return o;
}

/// A checkpoint with its revive marker at `revive` (world units).
inline slowshot::CheckPoint& AddCheckPoint(slowshot::Map& map, int id, engine::Vec2 position,
                                           engine::Vec2 revive, int segment = -1) {
    auto& o = MakeTriggerObject(map.transform(), "CheckPoint_" + std::to_string(id), position);
    auto& c = o.AddComponent<slowshot::CheckPoint>();
    c.id = id;
    c.segment = segment;
    auto& marker = engine::GameObject::Create("Revise", &o.transform());
    marker.transform().SetPosition(engine::Vec3{revive, 0});
    c.tfRevive = &marker;
    return c;
}

inline slowshot::NodeMap& AddNode(slowshot::Map& map, engine::Vec2 position, int nodeId, bool reset = false) {
    auto& o = MakeTriggerObject(map.transform(), "Node_" + std::to_string(nodeId), position);
    auto& n = o.AddComponent<slowshot::NodeMap>();
    n.followNodeId = true;
    n.nodeId = nodeId;
    n.resetFollowNode = reset;
    return n;
}

/// A headless engine with the game's layers, an input manager whose deltaTime the test sets, the
/// shared fakes, and a game manager (no scene references) to report Win to, all in one scene that
/// what the fixture makes belongs to.
class MapTest : public testing_support::EngineTest {
protected:
    MapTest() {
        slowshot::RegisterGameLayers();
        input = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
        scene->input = input;
        auto& gmObject = engine::GameObject::Create("GameManager");
        gm = &gmObject.AddComponent<slowshot::GameManager>();
        scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(*gm);
        input->SetScene(scene);
        gm->SetScene(scene);
    }
    ~MapTest() override { engine = nullptr; }

    // The free builders above, with what they build in this fixture's scene.
    slowshot::Map& MakeTinyMap(std::vector<Line> lines = {
                                   {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}) {
        return InScene(map_test::MakeTinyMap(std::move(lines)));
    }
    slowshot::CheckPoint& AddCheckPoint(slowshot::Map& map, int id, engine::Vec2 position,
                                        engine::Vec2 revive, int segment = -1) {
        return InScene(map_test::AddCheckPoint(map, id, position, revive, segment));
    }
    slowshot::NodeMap& AddNode(slowshot::Map& map, engine::Vec2 position, int nodeId, bool reset = false) {
        return InScene(map_test::AddNode(map, position, nodeId, reset));
    }
    template <class T>
    T& InScene(T& component) {
        slowshot::GiveScene(component.gameObject(), scene);
        return component;
    }

    /// Runs one gameplay step of `seconds` scaled time on the map, as the registry does.
    void Ride(slowshot::Map& map, float seconds) {
        input->deltaTime = seconds;
        map.OnUpdate();
    }
    /// Rides in steps of `step` seconds until `total` seconds have passed.
    void RideFor(slowshot::Map& map, float total, float step = 0.25f) {
        for (float t = 0.0f; t < total - 1e-4f; t += step) Ride(map, step);
    }
    void SetRunning() {
        gm->ChangeState(slowshot::GameManager::GameState::Running);
        ASSERT_EQ(gm->State(), slowshot::GameManager::GameState::Running);
    }
    bool Won() const { return gm->State() == slowshot::GameManager::GameState::Win; }

    /// A dynamic, gravity-free body with a sensor on the player's layer, moved by code: the player's
    /// hit zone. The receiver sits on the sensor's object.
    Receiver& MakeProbe(engine::Vec2 at, const char* tag = slowshot::StrTag::Player) {
        auto& o = engine::GameObject::Create("Probe");
        o.SetTag(tag);
        o.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Player));
        o.transform().SetPosition(engine::Vec3{at, 0});
        engine::Rigidbody2DDef def;
        def.gravityScale = 0.0f;
        def.sleepingAllowed = false;
        o.AddComponent<engine::Rigidbody2D>(def);
        o.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 1.0f}).SetIsTrigger(true);
        probe = &o;
        return o.AddComponent<Receiver>();
    }
    /// Moves the probe and steps frames until a fixed step has seen it there.
    void MoveProbe(engine::Vec2 to, int frames = 3) {
        probe->transform().SetPosition(engine::Vec3{to, 0});
        Step(frames);
    }

    testing_support::TestScene test;
    testing_support::FakeServices& fakes = test.services;
    const std::shared_ptr<slowshot::SceneContext>& scene = test.scene;
    slowshot::InputManager* input = nullptr;
    slowshot::GameManager* gm = nullptr;
    engine::GameObject* probe = nullptr;
};

}  // namespace map_test
