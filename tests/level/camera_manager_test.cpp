/*
 * Tests the camera manager in its two roles: measuring the visible rectangle and passing commands
 * to the camera and rig. The rectangle is a snapshot taken by OnUpdate, so the view tests call
 * that first and then ask IsInView about points and boxes. The command tests instead step the
 * engine, because following, zooming and moving take effect over frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "level/camera_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;
using slowshot::CameraManager;

/// A 1920 x 1080 screen and a camera of size 5 at (10, 2): half width 8.889, half height 5.
class CameraManagerTest : public testing_support::EngineTest {
protected:
    // The screen size is set before the camera is created, since the half width follows from the
    // aspect ratio. Manager, camera and rig share one object.
    CameraManagerTest() {
        engine::Device::Current().screenWidth = 1920;
        engine::Device::Current().screenHeight = 1080;
        auto& o = engine::GameObject::Create("Main Camera");
        o.transform().SetPosition({10.0f, 2.0f, -10.0f});
        cam = &o.AddComponent<engine::Camera>();
        rig = &o.AddComponent<engine::CameraRig>();
        // Without smoothing the rig lands on its target in a single step, which lets the tests
        // compare positions after one frame.
        rig->smoothness = 0.0f;
        manager = &o.AddComponent<CameraManager>();
    }
    // The device is shared beyond this fixture, so the screen size is put back to 960 x 540 for
    // whatever test runs next.
    ~CameraManagerTest() override {
        engine::Device::Current().screenWidth = 960;
        engine::Device::Current().screenHeight = 540;
    }

    // Half height times aspect ratio: 5 * 1920 / 1080 = 8.889.
    static constexpr float kHalfWidth = 5.0f * 1920.0f / 1080.0f;
    engine::Camera* cam;
    engine::CameraRig* rig;
    CameraManager* manager;
};

TEST_F(CameraManagerTest, MeasuresTheVisibleRectangleOnlyWhenUpdated) {
    EXPECT_EQ(manager->camSize.x, 0.0f);
    EXPECT_EQ(manager->spaceView.top, 0.0f);
    EXPECT_FALSE(manager->IsInView(Vec2{10.0f, 2.0f}));  // nothing is seen before the first update

    manager->OnUpdate();
    EXPECT_NEAR(manager->camSize.x, 8.889f, 1e-3f);
    EXPECT_FLOAT_EQ(manager->camSize.y, 5.0f);
    // Centre plus or minus half size: 2 + 5 = 7 at the top, 2 - 5 = -3 at the bottom, and 10 -
    // 8.889 = 1.111 to 10 + 8.889 = 18.889 across.
    EXPECT_FLOAT_EQ(manager->spaceView.top, 7.0f);
    EXPECT_FLOAT_EQ(manager->spaceView.bottom, -3.0f);
    EXPECT_FLOAT_EQ(manager->spaceView.left, 10.0f - kHalfWidth);
    EXPECT_FLOAT_EQ(manager->spaceView.right, 10.0f + kHalfWidth);
    EXPECT_EQ(manager->camPos.z, -10.0f);

    cam->orthographicSize = 6.0f;  // a zoom shows on the next update
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    manager->OnUpdate();
    EXPECT_FLOAT_EQ(manager->spaceView.top, 6.0f);
    // The half width grows with the zoom: 6 * 1920 / 1080 = 10.667.
    EXPECT_NEAR(manager->camSize.x, 6.0f * 1920.0f / 1080.0f, 1e-4f);
}

TEST_F(CameraManagerTest, OnANarrowScreenSeesWhatTheCameraDraws) {
    // A width of 8.889 on a 1080 x 1920 screen needs a half height of about 8.889 * 1920 / 1080 =
    // 15.8, so the view becomes taller instead of narrower.
    const testing_support::ScopedScreenSize portrait(1080, 1920);
    manager->OnUpdate();
    EXPECT_NEAR(manager->camSize.x, kHalfWidth, 1e-4f);  // as far ahead as on a 16:9 screen
    EXPECT_FLOAT_EQ(manager->camSize.y, cam->halfHeight());
    EXPECT_GT(manager->camSize.y, 5.0f);
    // Above the authored half-height, yet on this screen.
    EXPECT_TRUE(manager->IsInView(Vec2{10.0f, 2.0f + 6.0f}));
    // Just past the right edge at 18.889: the extra height must not widen the view.
    EXPECT_FALSE(manager->IsInView(Vec2{10.0f + kHalfWidth + 0.1f, 2.0f}));
}

TEST_F(CameraManagerTest, BoxesOverlappingTheRectangleAreInViewEdgesIncluded) {
    manager->OnUpdate();
    struct Case {
        const char* name;
        Vec2 min, max;
        bool inView;
    };
    // Computed from the constant, because a rounded literal such as 1.111 would fall to one side
    // of the edge and the inclusive cases would test nothing.
    const float left = 10.0f - kHalfWidth, right = 10.0f + kHalfWidth;
    // Each edge has a pair: a box that just touches it and one 0.001 beyond. The last box has all
    // its corners outside the view, so a check of corners alone would miss it.
    const Case cases[] = {
        {"inside", {9, 1}, {11, 3}, true},
        {"min.y on the top edge", {9, 7}, {11, 9}, true},
        {"just above the top", {9, 7.001f}, {11, 9}, false},
        {"max.y on the bottom edge", {9, -5}, {11, -3}, true},
        {"just below the bottom", {9, -5}, {11, -3.001f}, false},
        {"max.x on the left edge", {left - 2, 0}, {left, 1}, true},
        {"just left of it", {left - 2, 0}, {left - 0.001f, 1}, false},
        {"min.x on the right edge", {right, 0}, {right + 2, 1}, true},
        {"just right of it", {right + 0.001f, 0}, {right + 2, 1}, false},
        {"larger than the view", {-100, -100}, {100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Bounds2D b;
        b.min = c.min;
        b.max = c.max;
        // The corners are written directly into the bounds, so the empty flag has to be set by
        // hand to agree with them.
        b.empty = false;
        EXPECT_EQ(manager->IsInView(b), c.inView);
    }
}

TEST_F(CameraManagerTest, PointsInsideTheRectangleAreInViewEdgesIncluded) {
    manager->OnUpdate();
    struct Case {
        const char* name;
        Vec2 point;
        bool inView;
    };
    const float left = 10.0f - kHalfWidth, right = 10.0f + kHalfWidth;
    // The same inclusive edges as for boxes, with the centre at (10, 2) as the plain case.
    const Case cases[] = {
        {"centre", {10, 2}, true},
        {"on the top edge", {10, 7}, true},
        {"0.001 above the top", {10, 7.001f}, false},
        {"on the bottom edge", {10, -3}, true},
        {"below the bottom", {10, -3.001f}, false},
        {"on the left edge", {left, 2}, true},
        {"left of it", {left - 0.001f, 2}, false},
        {"on the right edge", {right, 2}, true},
        {"right of it", {right + 0.001f, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->IsInView(c.point), c.inView);
    }
}

TEST_F(CameraManagerTest, CommandsReachTheRig) {
    auto& player = engine::GameObject::Create("player");
    player.transform().SetPosition(engine::Vec2{3.0f, 1.0f});
    manager->AddCameraTarget(player);
    ASSERT_EQ(rig->targets().size(), 1u);
    EXPECT_EQ(rig->targets()[0].influenceH, 1.0f);
    EXPECT_EQ(rig->targets()[0].influenceV, 1.0f);
    EXPECT_EQ(rig->targets()[0].weight, 1.0f);  // no blend time: full weight at once
    Step();
    EXPECT_NEAR(manager->cameraPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(manager->cameraPosition().z, -10.0f);

    manager->StopFollowing();
    // The player jumps 17 units away after following has stopped; the camera must keep the x of 3
    // it had reached.
    player.transform().SetPosition(engine::Vec2{20.0f, 1.0f});
    Step();
    EXPECT_NEAR(manager->cameraPosition().x, 3.0f, 1e-4f);

    manager->RemoveAllCameraTargets();
    EXPECT_TRUE(rig->targets().empty());
}

TEST_F(CameraManagerTest, ZoomCallsBackOnceTheSizeIsReached) {
    int done = 0;
    manager->ZoomTo(6.0f, 1.0f, [&] { ++done; });
    // 32 frames are half of the one-second zoom, so the size lies strictly between 5 and 6. The 33
    // frames below bring the total to 65, one past the end, and the callback must have run exactly
    // once.
    Step(32);
    EXPECT_EQ(done, 0);
    EXPECT_GT(cam->orthographicSize, 5.0f);
    EXPECT_LT(cam->orthographicSize, 6.0f);
    Step(33);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
}

TEST_F(CameraManagerTest, MoveCameraToArrivesAfterItsDurationAndANewMoveReplacesIt) {
    // With following off, the position seen below comes from the moves and not from the rig.
    rig->followEnabled = false;
    manager->MoveCameraTo({20.0f, 2.0f, -10.0f}, 1.0f);
    Step(32);
    EXPECT_GT(manager->cameraPosition().x, 10.0f);  // on its way
    EXPECT_LT(manager->cameraPosition().x, 20.0f);
    manager->MoveCameraTo({0.0f, 2.0f, -10.0f}, 0.5f);
    // The second move lasts 32 frames and starts at frame 32. Forty frames end at frame 72, past
    // the planned end of both moves, so a first move still running would have shown up as a pull
    // toward x = 20.
    Step(40);
    EXPECT_NEAR(manager->cameraPosition().x, 0.0f, 1e-4f);  // the first move no longer pulls
    EXPECT_EQ(manager->cameraPosition().z, -10.0f);
}

}  // namespace
