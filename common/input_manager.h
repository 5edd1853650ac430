#pragma once

#include "common/time_scale.h"
#include "common/update_mono_beha.h"
#include "engine/core/math.h"

namespace slowshot {

/// The frame's input as gameplay reads it, the frame's scaled delta time, and the game's time
/// scale: slow motion (other parts set a target time scale and this eases the global time scale
/// toward it), the pause and the tutorial freeze all go through its TimeScale, the one writer.
/// The game manager calls OnUpdate first in every frame, never through the update list.
class InputManager : public UpdateMonoBeha {
public:
    /// Level set-up: the target time scale is 1.
    void Init();
    /// Refreshes the flags, the pointer position and deltaTime, then eases the time scale.
    void OnUpdate() override;

    float targetTimeScale() const { return timeScale_.target(); }
    void SetTargetTimeScale(float scale) { timeScale_.SetTarget(scale); }
    /// The one writer of the time scale: pause, freeze, reset.
    TimeScale& timeScale() { return timeScale_; }
    const TimeScale& timeScale() const { return timeScale_; }

    /// The touch of this frame lies on an interface element.
    bool uiFocus = false;
    /// The pointer went down this frame, and not on an interface element, or the tap key went down.
    bool press = false;
    /// The pointer is down this frame, and not on an interface element, or the tap key is down.
    bool hold = false;
    /// Scaled seconds of this frame (0 while the time scale is 0).
    float deltaTime = 0.0f;
    /// Smoothing time of the time-scale easing, seconds; authored with the scene.
    float smoothTimeScale = 0.1f;
    /// Pointer position, screen pixels.
    engine::Vec2 mousePos;
    /// Rate memory of the easing, carried between frames (time scale per second).
    float velo = 0.0f;

    static constexpr float kSnap = TimeScale::kSnap;

private:
    TimeScale timeScale_;
};

}  // namespace slowshot
