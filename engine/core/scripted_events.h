#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/input.h"

namespace engine {

/// Platform events from a script, for headless runs and tests: what happens in which frame.
class ScriptedEvents final : public IPlatformEvents {
public:
    enum class Action {
        PointerDown,
        PointerUp,
        TapKeyDown,
        TapKeyUp,
        Back,
        FocusLost,
        FocusGained,
        Resize,
        Quit
    };

    /// Queues `action` for the frame numbered `frame` (Time::frameCount() during that frame). A pointer
    /// event without a position lands in the middle of the screen as it is when that frame starts.
    void At(int64_t frame, Action action) { Queue(frame, {action, std::nullopt}); }
    void At(int64_t frame, Action action, Vec2 position) { Queue(frame, {action, position}); }
    /// Press in `frame` and release `holdFrames` later.
    void Tap(int64_t frame, Vec2 position, int64_t holdFrames = 1);
    /// A tap in the middle of the screen.
    void TapAtCentre(int64_t frame, int64_t holdFrames = 1);
    /// The tap key down in `frame` and up `holdFrames` later.
    void TapKey(int64_t frame, int64_t holdFrames = 1);
    /// The window becomes `width` x `height` pixels in `frame`.
    void Resize(int64_t frame, int width, int height);

    void Poll(InputSnapshot& out) override;

private:
    struct Event {
        Action action;
        std::optional<Vec2> position;
        int width = 0;
        int height = 0;
    };
    void Queue(int64_t frame, Event event) { events_.emplace(frame, event); }
    void QueueTap(int64_t frame, std::optional<Vec2> position, int64_t holdFrames);

    std::multimap<int64_t, Event> events_;
};

}  // namespace engine
