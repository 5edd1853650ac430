#pragma once

#include "engine/core/math.h"

namespace engine {

/// One critically damped smoothing step from `current` toward `target`, with no speed limit.
/// `smoothTime` is in seconds (raised to at least 0.0001); `velocity` is the rate memory carried
/// from step to step (units per second); `deltaTime` is the step in seconds. Never passes beyond the
/// target, and a step of 0 seconds leaves `current` where it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The same step on each coordinate, each with its own velocity component.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);

}  // namespace engine
