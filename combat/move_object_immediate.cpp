/*
 * Copies one object's world position onto another in a single step; without a game manager, or
 * outside the Running state, nothing moves.
 */
#include "combat/move_object_immediate.h"

#include "engine/core/transform.h"

namespace slowshot {

void MoveObjectImmediate::StartMove() {
    const IGameManager* gm = scene().gameManager.Get();
    if (!gm || gm->State() != GameState::Running) return;
    engine::GameObject* object = targetObject.Get();
    const engine::GameObject* to = targetTransform.Get();
    if (object && to) object->transform().SetPosition(to->transform().position());
}

}  // namespace slowshot
