/*
 * Steps the engine by chosen frame lengths and checks how game time and real time take long,
 * negative and NaN frames and a negative scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, LongFrameCapsGameTimeButNotRealTime) {
    engine::Time::SetTimeScale(0.5f);
    Step(1, 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 2.0);
    // The cap comes first and the scale after it, so the two-second frame yields half the cap.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::kMaximumDeltaTime * 0.5f);
}

TEST_F(TimeTest, BadFrameLengthsMoveNothing) {
    // NaN compares false with everything, so a check for below zero alone would let it through.
    for (float bad : {-1.0f, std::nanf("")}) {
        Step(1, bad);
        EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f);
        EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    }
    EXPECT_EQ(engine::Time::realtimeSinceStartup(), 0.0);
}

TEST_F(TimeTest, NegativeTimeScaleStoresZero) {
    engine::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
