#include "engine/core/scripted_events.h"

#include "engine/core/time.h"

namespace engine {

void ScriptedEvents::At(int64_t frame, Action action, Vec2 position) {
    events_.emplace(frame, Event{action, position});
}

void ScriptedEvents::Tap(int64_t frame, Vec2 position, int64_t holdFrames) {
    At(frame, Action::PointerDown, position);
    At(frame + (holdFrames > 0 ? holdFrames : 1), Action::PointerUp, position);
}

void ScriptedEvents::Poll(InputSnapshot& out) {
    out.pointerDown = out.pointerUp = out.backPressed = false;
    out.focusLost = out.focusGained = out.quitRequested = false;
    out.resizedWidth = out.resizedHeight = 0;
    auto range = events_.equal_range(Time::frameCount());
    for (auto it = range.first; it != range.second; ++it) {
        const Event& e = it->second;
        switch (e.action) {
            case Action::PointerDown:
                out.pointerDown = out.pointerHeld = true;
                out.pointerPosition = e.position;
                break;
            case Action::PointerUp:
                out.pointerUp = true;
                out.pointerHeld = false;
                out.pointerPosition = e.position;
                break;
            case Action::Back:
                out.backPressed = true;
                break;
            case Action::FocusLost:
                out.focusLost = true;
                break;
            case Action::FocusGained:
                out.focusGained = true;
                break;
            case Action::Quit:
                out.quitRequested = true;
                break;
        }
    }
    events_.erase(events_.begin(), range.second);
}

}  // namespace engine
