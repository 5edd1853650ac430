#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace testing_support {

/// A fresh headless engine per test, stepped at an exactly representable delta.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDelta = 1.0f / 64.0f;

    void Step(int frames = 1, float delta = kDelta) {
        for (int i = 0; i < frames; ++i) engine->Frame(delta);
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

}  // namespace testing_support
