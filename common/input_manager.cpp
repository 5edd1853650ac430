#include "common/input_manager.h"

#include "engine/core/input.h"
#include "engine/core/time.h"

namespace slowshot {

void InputManager::Init() { timeScale_.SetTarget(1.0f); }

void InputManager::OnUpdate() {
    deltaTime = engine::Time::deltaTime();

    // The engine reports touch and mouse as one pointer: a touch is present while it is down.
    const bool down = engine::Input::GetMouseButtonDown();
    const bool held = engine::Input::GetMouseButton();
    mousePos = engine::Input::mousePosition();
    uiFocus = (down || held) && scene().services->eventSystem().IsPointerOverGameObject(mousePos);
    // The tap key plays wherever the pointer rests: the interface only ever hears the pointer.
    press = (down && !uiFocus) || engine::Input::GetTapKeyDown();
    hold = (held && !uiFocus) || engine::Input::GetTapKey();

    timeScale_.Ease(smoothTimeScale, velo, deltaTime);
}

}  // namespace slowshot
