#pragma once

// A small scene for characters: a game manager (for the reborn list) with its stand-in services,
// a measured camera, and a character on the test skeleton that logs its virtual calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/character.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"
#include "level/camera_manager.h"
#include "skeleton_fixtures.h"
#include "support/engine_fixture.h"

namespace combat_test {

class TestCharacter : public slowshot::Character {
public:
    void Reborn(engine::Vec3 rebornPos) override {
        calls.push_back("Reborn");
        rebornAt = rebornPos;
    }
    void Contact(slowshot::ContactParams& params) override {
        calls.push_back("Contact");
        lastContact = &params;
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
    slowshot::ContactParams* lastContact = nullptr;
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
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& cam = cameraObject.AddComponent<engine::Camera>();
        cam.orthographicSize = 5.0f;
        camera = &cameraObject.AddComponent<slowshot::CameraManager>();
        camera->cam = &cam;
        camera->OnUpdate();
    }
    ~CharacterTest() override {
        engine = nullptr;
        engine::Preferences::Install(nullptr);
    }

    static constexpr float kHalfWidth = 5.0f * 960.0f / 540.0f;

    slowshot::GameManager* gm = nullptr;
    slowshot::CameraManager* camera = nullptr;
};

}  // namespace combat_test
