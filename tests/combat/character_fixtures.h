#pragma once

// A small scene for characters: a game manager (for the reborn list), a measured camera, the shared
// fakes for the services, HUD and effects, and a character on the test skeleton that logs its
// virtual calls. Everything made through the fixture belongs to its scene.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/character.h"
#include "common/pool_manager.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"
#include "level/camera_manager.h"
#include "skeleton_fixtures.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace combat_test {

class TestCharacter : public slowshot::Character {
public:
    void Reborn(engine::Vec3 rebornPos) override {
        calls.push_back("Reborn");
        rebornAt = rebornPos;
    }
    void Contact(const slowshot::AttackParams& attack) override {
        calls.push_back("Contact");
        lastAttack = attack;
    }
    void OnPathOrders(const slowshot::PlayerStateParams& orders) override {
        calls.push_back("OnPathOrders");
        lastOrders = orders;
    }
    void RaycastIn() override { calls.push_back("RaycastIn"); }
    void RaycastOut() override { calls.push_back("RaycastOut"); }
    void RaycastLock(engine::Vec2 pos) override {
        calls.push_back("RaycastLock");
        Character::RaycastLock(pos);
    }
    using Character::RendererBounds;

    std::vector<std::string> calls;
    engine::Vec3 rebornAt;
    std::optional<slowshot::AttackParams> lastAttack;
    std::optional<slowshot::PlayerStateParams> lastOrders;
};

/// The camera sits at (0, 0) with size 5 on a 960 x 540 screen: it sees x -8.89 .. 8.89 and
/// y -5 .. 5 once measured.
class CharacterTest : public testing_support::EngineTest {
protected:
    CharacterTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Device::Current().screenWidth = 960;
        engine::Device::Current().screenHeight = 540;
        gm = &engine::GameObject::Create("GameManager").AddComponent<slowshot::GameManager>();
        gm->SetScene(scene);
        scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(*gm);
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& cam = cameraObject.AddComponent<engine::Camera>();
        cam.orthographicSize = 5.0f;
        camera = &cameraObject.AddComponent<slowshot::CameraManager>();
        camera->cam = &cam;
        camera->OnUpdate();
        scene->camera = camera;
        scene->pools = &engine::GameObject::Create("PoolManager").AddComponent<slowshot::PoolManager>();
    }
    ~CharacterTest() override {
        engine = nullptr;
        engine::Preferences::Install(nullptr);
    }

    static constexpr float kHalfWidth = 5.0f * 960.0f / 540.0f;

    /// A skeleton object of the test skeleton in this fixture's scene.
    template <class Wrapper = LoggingSkeleton>
    Wrapper& MakeSkeletonObject(const std::string& name, engine::Vec3 position = {}) {
        Wrapper& w = combat_test::MakeSkeletonObject<Wrapper>(name, position);
        w.SetScene(scene);
        return w;
    }
    /// `component` joins this fixture's scene (with all it is made of).
    template <class T>
    T& InScene(T& component) {
        slowshot::GiveScene(component.gameObject(), scene);
        return component;
    }

    testing_support::TestScene fakes;
    const std::shared_ptr<slowshot::SceneContext>& scene = fakes.scene;
    slowshot::GameManager* gm = nullptr;
    slowshot::CameraManager* camera = nullptr;
};

}  // namespace combat_test
