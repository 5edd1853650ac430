#include "common/input_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "game/game_flow_seams.h"

namespace slowshot {

void InputManager::Init() { targetTimeScale_ = 1.0f; }

void InputManager::OnUpdate() {
    deltaTime = engine::Time::deltaTime();

    // The engine reports touch and mouse as one pointer: a touch is present while it is down.
    const bool down = engine::Input::GetMouseButtonDown();
    const bool held = engine::Input::GetMouseButton();
    mousePos = engine::Input::mousePosition();
    uiFocus = (down || held) && GameFlowSeams::events().IsPointerOverGameObject(mousePos);
    press = down && !uiFocus;
    hold = held && !uiFocus;

    const float scale = engine::Time::timeScale();
    if (scale != targetTimeScale_) {
        // Scaled time on purpose: a pause or a tutorial freeze (scale 0) holds.
        float s = engine::SmoothDamp(scale, targetTimeScale_, velo, smoothTimeScale, deltaTime);
        if (std::fabs(targetTimeScale_ - s) < kSnap) s = targetTimeScale_;
        engine::Time::SetTimeScale(std::max(0.0f, s));
    }
}

}  // namespace slowshot
