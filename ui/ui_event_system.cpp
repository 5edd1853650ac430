/*
 * Answers by passing the screen position unchanged to the shared UiSystem.
 */
#include "ui/ui_event_system.h"

#include "engine/ui/ui_system.h"

namespace slowshot {

bool UiEventSystem::IsPointerOverGameObject(engine::Vec2 screenPosition) const {
    return engine::ui::UiSystem::Get().IsPointerOver(screenPosition);
}

}  // namespace slowshot
