#pragma once

#include "engine/core/input.h"
#include "engine/core/scripted_events.h"

namespace slowshot::app {

/// The window's events with scripted touches laid over them, so the autoplay can play in a window:
/// the pointer is down while either source holds it, and a scripted touch wins the position.
/// The window keeps its quit, back and focus events.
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
