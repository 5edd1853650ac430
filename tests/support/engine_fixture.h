#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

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

    /// Frames, with a little real time between them for worker threads and servers, until `done`
    /// or about four seconds; whether `done` came true.
    template <class Pred>
    bool StepUntil(Pred done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

}  // namespace testing_support
