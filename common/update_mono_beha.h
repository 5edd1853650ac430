#pragma once

#include "common/scene_component.h"

namespace slowshot {

/// Base of every gameplay component driven by the game manager's update list instead of the engine:
/// it gets one OnUpdate per frame, in list order, and none while the game is paused.
class UpdateMonoBeha : public SceneComponent {
public:
    /// One frame of gameplay. Timers use the scaled frame time (InputManager::deltaTime).
    virtual void OnUpdate() {}
};

}  // namespace slowshot
