/*
 * Keeps apart the target of slow motion, the scale a pause put aside and the engine's live scale.
 * Pause and Freeze stop time under separate flags, which slowMotionScale uses to see past the
 * resulting 0.
 */
#include "common/time_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"

namespace slowshot {

void TimeScale::SetTarget(float scale) {
    SLOWSHOT_ASSERT(std::isfinite(scale) && scale >= 0.0f,
                    "a time scale target below 0 or not a number: slow motion aims at 0 or more; stop time "
                    "with TimeScale::Pause or Freeze");
    target_ = scale;
}

void TimeScale::Ease(float smoothTime, float& velo, float dt) const {
    const float scale = engine::Time::timeScale();
    if (scale == target_) return;
    float s = engine::SmoothDamp(scale, target_, velo, smoothTime, dt);
    // Snapping ends the slow approach: with a target of 1, a step to 0.995 lands on 1 and the next
    // call returns early.
    if (std::fabs(target_ - s) < kSnap) s = target_;
    engine::Time::SetTimeScale(std::max(0.0f, s));
}

void TimeScale::Reset() {
    target_ = 1.0f;
    isPaused_ = isFrozen_ = false;
    engine::Time::SetTimeScale(1.0f);
}

void TimeScale::Pause() {
    if (isPaused_) return;  // a second pause would remember the stopped scale
    paused_ = engine::Time::timeScale();
    isPaused_ = true;
    engine::Time::SetTimeScale(0.0f);
}

void TimeScale::Resume() {
    if (!isPaused_) return;
    isPaused_ = false;
    // A pause begun during a freeze remembered 0, so time stays stopped here until Unfreeze.
    engine::Time::SetTimeScale(paused_);
}

void TimeScale::Freeze() {
    isFrozen_ = true;
    engine::Time::SetTimeScale(0.0f);
}

void TimeScale::Unfreeze() {
    isFrozen_ = false;
    engine::Time::SetTimeScale(target_);
}

float TimeScale::slowMotionScale() const {
    // A freeze goes on at the target, even under a pause (which remembered the freeze's 0).
    if (isFrozen_) return target_;
    if (isPaused_) return paused_;
    return engine::Time::timeScale();
}

}  // namespace slowshot
