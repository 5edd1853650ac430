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
    /// Whether the game has the input focus (a video or another program in front takes it).
    static bool isFocused() { return focused_; }
    static void SetFocused(bool value) { focused_ = value; }

private:
    static inline int targetFrameRate_ = 60;
    static inline bool screenNeverSleeps_ = false;
    static inline bool headless_ = true;
    static inline bool focused_ = true;
};

}  // namespace engine
