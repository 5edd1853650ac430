#pragma once

#include "common/update_mono_beha.h"
#include "engine/core/math.h"

namespace slowshot {

/// The frame's input as gameplay reads it, the frame's scaled delta time, and the slow motion:
/// other parts set a target time scale and this eases the global time scale toward it.
/// The game manager calls OnUpdate first in every frame, never through the update list.
class InputManager : public UpdateMonoBeha {
public:
    /// Level set-up: the target time scale is 1.
    void Init();
    /// Refreshes the flags, the pointer position and deltaTime, then eases the time scale.
    void OnUpdate() override;

    float targetTimeScale() const { return targetTimeScale_; }
    void SetTargetTimeScale(float scale) { targetTimeScale_ = scale; }

    /// The touch of this frame lies on an interface element.
    bool uiFocus = false;
    /// The pointer went down this frame, and not on an interface element.
    bool press = false;
    /// The pointer is down this frame, and not on an interface element.
    bool hold = false;
    /// Scaled seconds of this frame (0 while the time scale is 0).
    float deltaTime = 0.0f;
    /// Smoothing time of the time-scale easing, seconds; authored with the scene.
    float smoothTimeScale = 0.1f;
    /// Pointer position, screen pixels.
    engine::Vec2 mousePos;
    /// Rate memory of the easing, carried between frames (time scale per second).
    float velo = 0.0f;

    /// Snap distance of the easing: closer than this, the time scale takes the target exactly.
    static constexpr float kSnap = 0.01f;

private:
    float targetTimeScale_ = 1.0f;
};

}  // namespace slowshot
