/*
 * Moves a value towards a target like a critically damped spring, easing in and out. The caller
 * keeps velocity between calls, one per animated value; the Vec2 form runs each axis on its own.
 */
#include "engine/core/smooth_damp.h"

#include <algorithm>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // True when the step passed the target: going from 0 to 10, a result of 10.2 is set back to
    // 10.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // (result - target) / deltaTime is 0 here; written out it would be 0/0 for a zero step.
        velocity = 0.0f;
    }
    return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime)};
}

}  // namespace engine
