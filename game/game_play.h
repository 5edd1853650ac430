#pragma once

#include "engine/core/component.h"

namespace slowshot {

/// Marks the game scene's gameplay root. It has no fields and no behaviour.
class GamePlay : public engine::Component {
public:
    SLOWSHOT_CLONEABLE(GamePlay)
};

}  // namespace slowshot
