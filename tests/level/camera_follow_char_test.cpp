/*
 * Checks a follower that smooths its x and y toward a target in fixed steps. The expected path is
 * computed by hand with the same SmoothDamp function, then compared after one long frame and again
 * once the motion has settled.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "level/camera_follow_char.h"
#include "support/engine_fixture.h"

namespace {

using slowshot::Camera_FollowChar;

class CameraFollowCharTest : public testing_support::EngineTest {};

TEST_F(CameraFollowCharTest, EasesTowardItsTargetAtEveryFixedStepAndKeepsItsDepth) {
    auto& target = engine::GameObject::Create("target");
    // The target's depth of 3 differs from the follower's -10, so a follower that also copied or
    // smoothed z would be caught.
    target.transform().SetPosition({4.0f, -2.0f, 3.0f});
    auto& o = engine::GameObject::Create("follower");
    o.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& follow = o.AddComponent<Camera_FollowChar>();
    follow.target = &target;
    EXPECT_FLOAT_EQ(follow.smoothing, 0.3f);
    EXPECT_EQ(follow.thisTrans, &o.transform());

    // One frame of 0.04 s holds two fixed steps of 0.02 s: the same two smoothing steps by hand.
    float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f;
    // SmoothDamp updates the velocity through its reference argument, so vx and vy must carry over
    // from the first step to the second. Starting each step from zero would give a shorter path.
    for (int i = 0; i < 2; ++i) {
        x = engine::SmoothDamp(x, 4.0f, vx, 0.3f, 0.02f);
        y = engine::SmoothDamp(y, -2.0f, vy, 0.3f, 0.02f);
    }
    Step(1, 0.04f);
    EXPECT_NEAR(o.transform().position().x, x, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, y, 1e-5f);
    EXPECT_EQ(o.transform().position().z, -10.0f);
    EXPECT_NEAR(follow.velocity.x, vx, 1e-4f);

    // 200 frames of 0.02 s make 4 s, more than thirteen times the smoothing time of 0.3 s, enough
    // to settle within 0.001.
    Step(200, 0.02f);
    EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, -2.0f, 1e-3f);
    EXPECT_EQ(o.transform().position().z, -10.0f);
}

TEST_F(CameraFollowCharTest, WithoutATargetItStays) {
    auto& o = engine::GameObject::Create("follower");
    o.transform().SetPosition({1.0f, 1.0f, -10.0f});
    o.AddComponent<Camera_FollowChar>();
    Step(10, 0.02f);
    EXPECT_EQ(o.transform().position().x, 1.0f);
}

}  // namespace
