/*
 * Drives a camera and its rig frame by frame and checks where the camera ends up, covering target
 * framing, zoom, cinematics and trigger zones. The camera and the rig sit on one object, and the
 * fixture fixes the screen at 1920 by 1080 because the expected positions depend on its shape.
 * Tests add targets and set the rig's fields first, then call Step, then read the position, since
 * the camera moves only as frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_cinematics.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_trigger_zone.h"
#include "engine/platform/device.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;

class CameraRigTest : public testing_support::EngineTest {
protected:
    CameraRigTest() {
        engine::Device::Current().screenWidth = 1920;
        engine::Device::Current().screenHeight = 1080;
        auto& camObject = engine::GameObject::Create("camera");
        cam = &camObject.AddComponent<engine::Camera>();
        rig = &camObject.AddComponent<engine::CameraRig>();
        // Without smoothing the camera is at its goal after a single Step, which lets the tests
        // compare exact positions instead of waiting for it to settle.
        rig->smoothness = 0.0f;
    }
    engine::GameObject& Thing(const char* name, Vec2 at) {
        auto& o = engine::GameObject::Create(name);
        o.transform().SetPosition(at);
        return o;
    }
    Vec2 CamAt() const { return cam->transform().position().xy(); }

    engine::Camera* cam;
    engine::CameraRig* rig;
};

// The half-height is left at its default of 5, so the half-width is 5 * 1920 / 1080 = 8.889.
TEST_F(CameraRigTest, HalfWidthFollowsTheScreenShape) { EXPECT_NEAR(cam->halfWidth(), 8.889f, 1e-3f); }

TEST_F(CameraRigTest, FramesItsTargetsWithOffsetAndBoundary) {
    struct Case {
        const char* name;
        float offsetX;
        bool boundary;
        float leftBoundary;
        Vec2 expected;
    };
    // Player at (0, 0), boss at (10, 4) with influence 1.
    const float hw = 5.0f * 1920.0f / 1080.0f;
    // The midpoint is ((0 + 10) / 2, (0 + 4) / 2) = (5, 2). The offset is a share of the
    // half-width: 5 + 0.5 * 8.889 = 9.444. With the boundary at 0 the view's left edge may not
    // pass x = 0, so the centre is pushed from 5 to 8.889.
    const Case cases[] = {
        {"midpoint", 0.0f, false, 0.0f, {5, 2}},
        {"offset looks ahead", 0.5f, false, 0.0f, {5 + 0.5f * hw, 2}},
        {"left boundary holds the camera", 0.0f, true, 0.0f, {hw, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& player = Thing("player", {0, 0});
        auto& boss = Thing("boss", {10, 4});
        rig->RemoveAllCameraTargets();
        rig->AddCameraTarget(player);
        rig->AddCameraTarget(boss);
        rig->AddCameraTarget(boss);  // already a target: ignored
        EXPECT_EQ(rig->targets().size(), 2u);
        rig->OffsetX = c.offsetX;
        rig->UseLeftBoundary = c.boundary;
        rig->LeftBoundary = c.leftBoundary;
        Step();
        EXPECT_NEAR(CamAt().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(CamAt().y, c.expected.y, 1e-4f);
        engine::Destroy(player);
        engine::Destroy(boss);
        // Lets the destroyed objects go and the rig notice, so the next row starts with no
        // targets.
        Step(2);
        EXPECT_TRUE(rig->targets().empty());  // destroyed targets drop out
    }
}

TEST_F(CameraRigTest, FollowingSwitchedOffHoldsThePlace) {
    auto& player = Thing("player", {3, 0});
    rig->AddCameraTarget(player);
    Step();
    // Switched off before the player jumps to x = 30; with following on, the next frame would take
    // the camera there.
    rig->followEnabled = false;
    player.transform().SetPosition(Vec2{30, 0});
    Step(5);
    EXPECT_NEAR(CamAt().x, 3.0f, 1e-4f);
}

TEST_F(CameraRigTest, ZoomReachesItsSizeAndCallsBackOnce) {
    int done = 0;
    rig->UpdateScreenSize(6.0f, 1.0f, engine::CameraEase::Linear, [&] { ++done; });
    // 32 frames are half of the one-second linear zoom, so the size is 5 + 0.5 * (6 - 5) = 5.5 and
    // the callback is still to come.
    Step(32);
    EXPECT_NEAR(cam->orthographicSize, 5.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    // Runs past the end on purpose: the size must stop at 6 and the callback must not repeat in
    // the extra frames.
    Step(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(CameraRigTest, CinematicNoticesInOrder) {
    auto& player = Thing("player", {0, 0});
    rig->AddCameraTarget(player);
    auto& cine = engine::GameObject::Create("cine").AddComponent<engine::CameraCinematics>();
    cine.stops = {{{}, {10, 0}, 0.5f, 0.25f, 0.0f}, {{}, {20, 0}, 0.5f, 0.25f, 0.0f}};
    cine.endDuration = 0.5f;
    // All four callbacks append to this one list, so the comparison checks their order across
    // kinds as well as their number.
    std::vector<std::string> said;
    cine.onStarted.push_back([&] { said.push_back("start"); });
    cine.onTargetReached.push_back([&](int i) { said.push_back("reached " + std::to_string(i)); });
    cine.onTargetHoldFinished.push_back([&](int i) { said.push_back("held " + std::to_string(i)); });
    cine.onFinished.push_back([&] { said.push_back("finished"); });
    Step();
    cine.Play();
    // Must neither restart the sequence nor give a second "start", which would show up in the
    // list.
    cine.Play();  // already playing
    Step(32);
    EXPECT_NEAR(CamAt().x, 10.0f, 1e-3f);
    Step(200);
    EXPECT_EQ(said,
              (std::vector<std::string>{"start", "reached 0", "held 0", "reached 1", "held 1", "finished"}));
    EXPECT_FALSE(cine.isPlaying());
    EXPECT_NEAR(CamAt().x, 0.0f, 1e-3f);  // back to following
}

// Calls the base handlers first, so the zone's own behaviour still runs, and counts calls to show
// whether a notice is repeated.
struct CountingZone : engine::CameraTriggerZone {
    int entered = 0, exited = 0;
    void EnteredTrigger() override {
        CameraTriggerZone::EnteredTrigger();
        ++entered;
    }
    void ExitedTrigger() override {
        CameraTriggerZone::ExitedTrigger();
        ++exited;
    }
};

TEST_F(CameraRigTest, TriggerZoneSeesTargetsComeAndGoAtItsInterval) {
    auto& player = Thing("player", {-10, 0});
    rig->AddCameraTarget(player);
    auto& zoneObject = engine::GameObject::Create("zone");
    zoneObject.transform().SetPosition(Vec2{0, 0});
    auto& zone = zoneObject.AddComponent<CountingZone>();
    zone.size = {4, 4};
    Step(10);
    EXPECT_EQ(zone.entered, 0);
    player.transform().SetPosition(Vec2{0, 0});
    Step(1);
    // The zone looks at intervals, not every frame, so one frame after the move it may or may not
    // have noticed: 0 and 1 are both right here.
    const int before = zone.entered;
    Step(7);  // within 0.1 s the zone looks at least once
    EXPECT_EQ(zone.entered, 1);
    EXPECT_LE(before, 1);
    // The player stays inside over several more looks; entering is told once, on the change, not
    // at each look.
    Step(20);
    EXPECT_EQ(zone.entered, 1);
    player.transform().SetPosition(Vec2{10, 0});
    Step(8);
    EXPECT_EQ(zone.exited, 1);
    EXPECT_FALSE(zone.insideTrigger);
}

}  // namespace
