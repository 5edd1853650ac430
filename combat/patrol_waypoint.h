#pragma once

#include "engine/core/component.h"

namespace slowshot {

/// Authored stop settings of a patrol point. Kept for the scenes that carry it; nothing reads it.
class PatrolWaypoint : public engine::Component {
public:
    /// Chance of stopping here, 0..1.
    float StopProbability = 0.5f;
    /// Seconds of a stop, give or take StopDurationVariation.
    float StopDuration = 3.0f;
    float StopDurationVariation = 2.0f;
    SLOWSHOT_CLONEABLE(PatrolWaypoint)
};

}  // namespace slowshot
