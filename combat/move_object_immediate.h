#pragma once

#include "common/scene_component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace slowshot {

/// Puts an object somewhere else at once when a trigger fires (StartMove), only while the game
/// is Running.
class MoveObjectImmediate : public SceneComponent {
public:
    engine::Handle<engine::GameObject> targetObject;
    /// Where it goes.
    engine::Handle<engine::GameObject> targetTransform;
    /// What fires it.
    engine::Handle<engine::GameObject> trigger;

    void StartMove();
};

}  // namespace slowshot
