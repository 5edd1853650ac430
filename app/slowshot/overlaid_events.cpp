#include "app/slowshot/overlaid_events.h"

namespace slowshot::app {

void OverlaidEvents::Poll(engine::InputSnapshot& out) {
    window_.Poll(windowState_);
    script_.Poll(scriptState_);
    out = windowState_;
    out.pointerDown = windowState_.pointerDown || scriptState_.pointerDown;
    out.pointerUp = windowState_.pointerUp || scriptState_.pointerUp;
    out.pointerHeld = windowState_.pointerHeld || scriptState_.pointerHeld;
    if (scriptState_.pointerDown || scriptState_.pointerHeld || scriptState_.pointerUp)
        out.pointerPosition = scriptState_.pointerPosition;
}

}  // namespace slowshot::app
