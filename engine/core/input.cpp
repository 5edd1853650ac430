/*
 * Keeps one input snapshot for the whole process, handed out read-only through Current and
 * writable through Mutable, so what the frame fills is what game code reads.
 */
#include "engine/core/input.h"

namespace engine {

namespace {
InputSnapshot& Snapshot() {
    static InputSnapshot snapshot;
    return snapshot;
}
}  // namespace

void InputSnapshot::ClearFrameEdges() {
    pointerDown = pointerUp = false;
    tapKeyDown = tapKeyUp = false;
    backPressed = toggleFullscreen = quitRequested = false;
    focusLost = focusGained = false;
    resizedWidth = resizedHeight = 0;
}

const InputSnapshot& Input::Current() { return Snapshot(); }
InputSnapshot& Input::Mutable() { return Snapshot(); }

}  // namespace engine
