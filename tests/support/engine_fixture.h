#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace testing_support {

/// The device's screen at a size for one scope, then back to what it was.
class ScopedScreenSize {
public:
    ScopedScreenSize(int width, int height)
        : width_(engine::Device::Current().screenWidth), height_(engine::Device::Current().screenHeight) {
        Set(width, height);
    }
    ~ScopedScreenSize() { Set(width_, height_); }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

    static void Set(int width, int height) {
        engine::Device::Current().screenWidth = width;
        engine::Device::Current().screenHeight = height;
    }

private:
    int width_, height_;
};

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
