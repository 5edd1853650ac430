#pragma once

#include "engine/core/input.h"
#include "engine/core/scripted_events.h"

namespace slowshot::app {

/// The window's events with scripted ones laid over them, so the autoplay or a script can play in a
/// window: the pointer and the tap key are down while either source holds them, a scripted touch wins
/// the position, and a notice (back, quit, focus, resize) from either source is heard.
class OverlaidEvents final : public engine::IPlatformEvents {
public:
    explicit OverlaidEvents(engine::IPlatformEvents& window) : window_(window) {}

    engine::ScriptedEvents& script() { return script_; }
    void Poll(engine::InputSnapshot& out) override;

private:
    engine::IPlatformEvents& window_;
    engine::ScriptedEvents script_;
    // Each source keeps its own pointer state between frames.
    engine::InputSnapshot windowState_;
    engine::InputSnapshot scriptState_;
};

}  // namespace slowshot::app
