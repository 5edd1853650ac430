#include "combat/move_object_immediate.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/game_manager.h"

namespace slowshot {

void MoveObjectImmediate::StartMove() {
    GameManager* gm = gameManager.Get();
    if (!gm && GameManager::HasInstance()) gm = &GameManager::Instance();
    if (!gm && engine::Engine::Exists()) gm = engine::Engine::Get().FindFirstObjectOfType<GameManager>();
    if (!gm || gm->State() != GameManager::GameState::Running) return;
    engine::GameObject* object = targetObject.Get();
    const engine::GameObject* to = targetTransform.Get();
    if (object && to) object->transform().SetPosition(to->transform().position());
}

}  // namespace slowshot
