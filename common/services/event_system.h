#pragma once

#include "engine/core/math.h"

namespace slowshot {

/// The interface's event system: whether a touch lands on an interface element.
class IEventSystem {
public:
    virtual ~IEventSystem() = default;
    /// Whether an interface element lies under this screen point (pixels, origin top-left).
    virtual bool IsPointerOverGameObject(engine::Vec2 screenPosition) const = 0;
};

}  // namespace slowshot
