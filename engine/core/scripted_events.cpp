/*
 * Plays a prepared script of input as if it came from the platform. The queueing methods file
 * events under a frame number; Poll, called once per frame, applies those of the current frame to
 * the snapshot and then discards them. Presses and releases are separate events, so the held flags
 * in the snapshot must carry over from one poll to the next.
 */
#include "engine/core/scripted_events.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace engine {

void ScriptedEvents::Tap(int64_t frame, Vec2 position, int64_t holdFrames) {
    QueueTap(frame, position, holdFrames);
}

void ScriptedEvents::TapAtCentre(int64_t frame, int64_t holdFrames) {
    QueueTap(frame, std::nullopt, holdFrames);
}

void ScriptedEvents::QueueTap(int64_t frame, std::optional<Vec2> position, int64_t holdFrames) {
    Queue(frame, {Action::PointerDown, position});
    // The release comes at least one frame after the press: a tap at frame 10 with a hold of 0 is
    // released at 11, so the pointer is held for a frame.
    Queue(frame + (holdFrames > 0 ? holdFrames : 1), {Action::PointerUp, position});
}

void ScriptedEvents::TapKey(int64_t frame, int64_t holdFrames) {
    At(frame, Action::TapKeyDown);
    At(frame + (holdFrames > 0 ? holdFrames : 1), Action::TapKeyUp);
}

void ScriptedEvents::Resize(int64_t frame, int width, int height) {
    // Clamped to one pixel, so a script cannot report an empty or negative window size.
    Queue(frame, {Action::Resize, std::nullopt, std::max(1, width), std::max(1, height)});
}

void ScriptedEvents::Poll(InputSnapshot& out) {
    out.ClearFrameEdges();
    const DeviceFacts& device = Device::Current();
    // Taken before the events are applied, so a centred press in the same frame as a Resize uses
    // the size from before it.
    const Vec2 centre{static_cast<float>(device.screenWidth) * 0.5f,
                      static_cast<float>(device.screenHeight) * 0.5f};
    // Events under the same frame keep the order in which they were queued, which decides the
    // outcome when a press and a focus loss share a frame.
    auto range = events_.equal_range(Time::frameCount());
    for (auto it = range.first; it != range.second; ++it) {
        const Event& e = it->second;
        switch (e.action) {
            case Action::PointerDown:
                out.pointerDown = out.pointerHeld = true;
                out.pointerPosition = e.position.value_or(centre);
                break;
            case Action::PointerUp:
                // As on the platform: a hold a focus loss dropped ends without a release.
                if (!out.pointerHeld) break;
                out.pointerUp = true;
                out.pointerHeld = false;
                out.pointerPosition = e.position.value_or(centre);
                break;
            case Action::TapKeyDown:
                out.tapKeyDown = out.tapKeyHeld = true;
                break;
            case Action::TapKeyUp:
                if (!out.tapKeyHeld) break;
                out.tapKeyUp = true;
                out.tapKeyHeld = false;
                break;
            case Action::Back:
                out.backPressed = true;
                break;
            case Action::FocusLost:
                out.focusLost = true;
                // Holds are dropped without setting the up flags, and a release still queued for
                // later is then ignored.
                out.pointerHeld = out.tapKeyHeld = false;
                break;
            case Action::FocusGained:
                out.focusGained = true;
                break;
            case Action::Resize:
                out.resizedWidth = e.width;
                out.resizedHeight = e.height;
                break;
            case Action::Quit:
                out.quitRequested = true;
                break;
        }
    }
    // Erases from the beginning, not just this frame's range, so events queued for a frame already
    // past are dropped undelivered.
    events_.erase(events_.begin(), range.second);
}

}  // namespace engine
