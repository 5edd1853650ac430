#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace slowshot {

class GameManager;

/// Puts an object somewhere else at once when a trigger fires (StartMove), only while the game
/// is Running.
class MoveObjectImmediate : public engine::Component {
public:
    engine::Handle<engine::GameObject> targetObject;
    /// Where it goes.
    engine::Handle<engine::GameObject> targetTransform;
    /// What fires it.
    engine::Handle<engine::GameObject> trigger;
    /// Whose state decides; the scene's when left empty.
    engine::Handle<GameManager> gameManager;

    void StartMove();
};

}  // namespace slowshot
