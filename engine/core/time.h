#pragma once

#include <cstdint>

namespace engine {

/// Frame time. Gameplay reads the scaled values; daily clocks, audio fades and popups the unscaled.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside fixed-step calls).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    /// Negative scales are stored as 0.
    static void SetTimeScale(float scale);
    /// Scaled seconds since start-up.
    static double time();
    /// Unscaled seconds since start-up, as the frame clock counts them.
    static double realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int64_t frameCount();
    static bool inFixedTimeStep();

    /// Engine use: starts a frame of `unscaledDelta` seconds; the scaled delta is capped at maximumDeltaTime.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inside);
    /// Engine use: back to the start-up state.
    static void Reset();

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
