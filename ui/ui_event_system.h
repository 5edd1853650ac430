#pragma once

#include "common/services/event_system.h"
#include "engine/core/component.h"

namespace slowshot {

/// The interface's answer to "is this touch mine?": a shown widget that takes the pointer lies
/// under it, on any canvas (menu, HUD or popup).
class UiEventSystem final : public engine::Component, public IEventSystem {
public:
    bool IsPointerOverGameObject(engine::Vec2 screenPosition) const override;
};

}  // namespace slowshot
