#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/input.h"

namespace engine {

/// Platform events from a script, for headless runs and tests: what happens in which frame.
class ScriptedEvents final : public IPlatformEvents {
public:
    enum class Action { PointerDown, PointerUp, Back, FocusLost, FocusGained, Quit };

    /// Queues `action` for the frame numbered `frame` (Time::frameCount() during that frame).
    void At(int64_t frame, Action action, Vec2 position = {});
    /// Press in `frame` and release `holdFrames` later.
    void Tap(int64_t frame, Vec2 position = {}, int64_t holdFrames = 1);

    void Poll(InputSnapshot& out) override;

private:
    struct Event {
        Action action;
        Vec2 position;
    };
    std::multimap<int64_t, Event> events_;
};

}  // namespace engine
