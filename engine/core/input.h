#pragma once

#include "engine/core/math.h"

namespace engine {

/// One frame's view of the player's hands: mouse and touch give one pointer; Escape is the back key;
/// Space is the tap key, a press and hold for the game that never reaches the interface.
struct InputSnapshot {
    bool pointerDown = false;  ///< pressed during this frame
    bool pointerHeld = false;  ///< down at the end of this frame
    bool pointerUp = false;    ///< released during this frame
    Vec2 pointerPosition;      ///< screen pixels, origin top-left
    bool tapKeyDown = false;   ///< the tap key went down during this frame (key repeats are not presses)
    bool tapKeyHeld = false;   ///< the tap key is down at the end of this frame
    bool tapKeyUp = false;     ///< the tap key was released during this frame
    bool backPressed = false;
    bool toggleFullscreen = false;  ///< the full-screen key (F11) went down during this frame
    bool quitRequested = false;
    // Focus and pause notices raised during this frame (the platform pauses when focus is lost).
    bool focusLost = false;
    bool focusGained = false;
    // Window size in pixels when it changed this frame, else zeros.
    int resizedWidth = 0;
    int resizedHeight = 0;

    /// Clears what lasts one frame (edges and notices); the held states and the position stay.
    void ClearFrameEdges();
};

/// Where platform events come from: the SDL window, or a script in headless runs and tests.
class IPlatformEvents {
public:
    virtual ~IPlatformEvents() = default;
    /// Fills `out` from the events since the last call. `out` still holds last frame's pointer state.
    virtual void Poll(InputSnapshot& out) = 0;
};

/// The current frame's input, read by game code.
class Input {
public:
    static const InputSnapshot& Current();
    static bool GetMouseButtonDown() { return Current().pointerDown; }
    static bool GetMouseButton() { return Current().pointerHeld; }
    static bool GetMouseButtonUp() { return Current().pointerUp; }
    static Vec2 mousePosition() { return Current().pointerPosition; }
    static bool GetBackKeyDown() { return Current().backPressed; }
    static bool GetTapKeyDown() { return Current().tapKeyDown; }
    static bool GetTapKey() { return Current().tapKeyHeld; }
    static bool GetTapKeyUp() { return Current().tapKeyUp; }

    /// Engine use: the snapshot the frame fills.
    static InputSnapshot& Mutable();
};

}  // namespace engine
