/*
 * Checks the smoothing formula on its own and then the slow motion that the input manager builds
 * on it. Driver calls OnUpdate once a frame, and each call moves the global time scale toward the
 * target. The frame time used for that move is itself scaled, so the easing slows as the scale
 * falls and stops altogether at scale 0. Within a small band around the target the scale is set to
 * it exactly, which is why the tests can compare floats for equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::SmoothDamp;

TEST(SmoothDampTest, StepsAsTheCriticallyDampedFormula) {
    // Expected values worked out separately, in double precision, from the formula.
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, dt;
        float result, velocityAfter;
    };
    // The first case by hand: the rate is 2 / 0.5 = 4, and 4 / 64 = 0.0625 gives a decay of about
    // 0.93947. The distance 0.8 plus 0.8 * 0.0625 is 0.85, so the result is 0.2 + 0.85 * 0.93947 =
    // 0.99855.
    const Case cases[] = {
        {"first step from rest", 1.0f, 0.2f, 0.0f, 0.5f, 1.0f / 64, 0.99854768f, -0.18789357f},
        {"second step carries the velocity", 0.99854768f, 0.2f, -0.18789357f, 0.5f, 1.0f / 64, 0.99433987f,
         -0.35303994f},
        {"the same step without the velocity", 0.99854768f, 0.2f, 0.0f, 0.5f, 1.0f / 64, 0.99709799f,
         -0.18755247f},
        {"a zero step holds, velocity kept", 0.0f, 1.0f, 0.3f, 0.5f, 0.0f, 0.0f, 0.3f},
        {"tiny smoothing time: nearly there in one step, short of it", 0.2f, 1.0f, 0.0f, 0.00001f, 1.0f / 64,
         0.99996526f, 0.69263404f},
        {"at the target at rest", 1.0f, 1.0f, 0.0f, 0.5f, 1.0f / 64, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SmoothDamp writes the new velocity back through this argument, so it works on a copy and
        // the table stays constant.
        float v = c.velocity;
        const float r = SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
        EXPECT_NEAR(r, c.result, 1e-6f);
        EXPECT_NEAR(v, c.velocityAfter, 1e-5f);
        EXPECT_TRUE(std::isfinite(v));
    }
}

// Calls the input manager as the game manager does, once per frame.
class Driver : public engine::Component {
public:
    void Update() override { input->OnUpdate(); }
    slowshot::InputManager* input = nullptr;
};

class SlowMotionTest : public testing_support::EngineTest {
protected:
    SlowMotionTest() {
        input.Init();
        input.smoothTimeScale = 0.5f;
        engine::GameObject::Create("driver").AddComponent<Driver>().input = &input;
    }
    // Members are initialised before the constructor body runs, so the body above can already use
    // this reference.
    slowshot::InputManager& input =
        engine::GameObject::Create("input").AddComponent<slowshot::InputManager>();
};

TEST_F(SlowMotionTest, EasesDownAndSnapsWithinOneHundredth) {
    input.SetTargetTimeScale(0.2f);
    std::vector<float> scales;
    // The limit of 1000 frames turns a scale that never arrives into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 1000 && engine::Time::timeScale() != 0.2f; ++i) {
        Step();
        scales.push_back(engine::Time::timeScale());
    }
    ASSERT_EQ(engine::Time::timeScale(), 0.2f);
    ASSERT_GT(scales.size(), 100u);  // smooth, over several smoothing times of slowed time
    // The last entry is left out of the band check: it is the snapped 0.2 itself. The entries
    // before it must be at least 0.2 + kSnap.
    for (size_t i = 0; i + 1 < scales.size(); ++i) {
        EXPECT_LT(scales[i + 1], scales[i]);
        EXPECT_GE(scales[i], 0.2f + slowshot::InputManager::kSnap);  // never inside the snap band
    }
    Step(20);
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
}

TEST_F(SlowMotionTest, ScaleZeroWithTargetOneStaysZero) {
    // With the scale at 0 the scaled frame time is 0 as well, so the easing has no time to work
    // with, even though the target is above it.
    engine::Time::SetTimeScale(0.0f);
    input.velo = 0.5f;
    Step(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(input.deltaTime, 0.0f);
    EXPECT_EQ(input.velo, 0.5f);  // no progress and no 0/0
}

TEST_F(SlowMotionTest, NeverBelowZero) {
    // A large leftover downward rate would carry the scale past 0.
    engine::Time::SetTimeScale(0.05f);
    // With a frame of 1/64 s, scale 0.05 leaves about 0.00078 s, and a rate of -100 takes off
    // about 0.078 in it, more than the 0.05 there is.
    input.velo = -100.0f;
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SlowMotionTest, TinySmoothingTimeReachesAHigherTargetInOneFrame) {
    engine::Time::SetTimeScale(0.2f);
    input.smoothTimeScale = 0.00001f;
    input.SetTargetTimeScale(1.0f);
    // The formula ends slightly short of 1 in one step; the snap closes the rest, so exactly 1 can
    // be expected.
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, DeltaTimeIsTheScaledFrameTime) {
    engine::Time::SetTimeScale(0.25f);
    // The target equals the present scale, so the easing leaves it alone and the frame time is
    // exactly a quarter.
    input.SetTargetTimeScale(0.25f);
    Step();
    EXPECT_EQ(input.deltaTime, kDelta * 0.25f);
}

}  // namespace
