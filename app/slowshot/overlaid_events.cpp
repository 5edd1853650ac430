/*
 * Merges two input sources into one snapshot per poll: each is read into its own stored state,
 * then both are combined into the caller's.
 */
#include "app/slowshot/overlaid_events.h"

namespace slowshot::app {

void OverlaidEvents::Poll(engine::InputSnapshot& out) {
    window_.Poll(windowState_);
    script_.Poll(scriptState_);
    const engine::InputSnapshot& w = windowState_;
    const engine::InputSnapshot& s = scriptState_;
    // Fields not merged below keep the window's values.
    out = w;
    out.pointerDown = w.pointerDown || s.pointerDown;
    out.pointerUp = w.pointerUp || s.pointerUp;
    out.pointerHeld = w.pointerHeld || s.pointerHeld;
    // The release counts too, so a scripted touch ends at its own point, not the mouse's.
    if (s.pointerDown || s.pointerHeld || s.pointerUp) out.pointerPosition = s.pointerPosition;
    out.tapKeyDown = w.tapKeyDown || s.tapKeyDown;
    out.tapKeyUp = w.tapKeyUp || s.tapKeyUp;
    out.tapKeyHeld = w.tapKeyHeld || s.tapKeyHeld;
    out.backPressed = w.backPressed || s.backPressed;
    out.quitRequested = w.quitRequested || s.quitRequested;
    out.focusLost = w.focusLost || s.focusLost;
    out.focusGained = w.focusGained || s.focusGained;
    if (s.resizedWidth > 0) {
        out.resizedWidth = s.resizedWidth;
        out.resizedHeight = s.resizedHeight;
    }
}

}  // namespace slowshot::app
