#pragma once

namespace engine {

/// Settings the game asks of the host program; the app loop reads them.
class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    static bool screenNeverSleeps() { return screenNeverSleeps_; }
    static void SetScreenNeverSleeps(bool value) { screenNeverSleeps_ = value; }
    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool value) { headless_ = value; }

private:
    static inline int targetFrameRate_ = 60;
    static inline bool screenNeverSleeps_ = false;
    static inline bool headless_ = true;
};

}  // namespace engine
