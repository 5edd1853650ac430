/*
 * Resolves the game manager, camera and player for props that hold only a handle. The camera and
 * player lookups stop at the first source that answers: the handle, the game manager's reference,
 * a scene search. The outcome goes back into the handle, so later calls end at the first step.
 */
#include "combat/prop_scene.h"

#include "combat/player.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "level/camera_manager.h"

namespace slowshot {

GameManager* PropScene::Manager() {
    if (GameManager::HasInstance()) return &GameManager::Instance();
    return engine::Engine::Exists() ? engine::Engine::Get().FindFirstObjectOfType<GameManager>() : nullptr;
}

CameraManager* PropScene::Camera(engine::Handle<CameraManager>& cache) {
    if (CameraManager* c = cache.Get()) return c;
    CameraManager* found = nullptr;
    // The cast gives null when the reference is unset or of another type, and the scene search
    // below then still runs.
    if (GameManager* gm = Manager()) found = dynamic_cast<CameraManager*>(gm->cameraManager.Get());
    if (!found && engine::Engine::Exists())
        found = engine::Engine::Get().FindFirstObjectOfType<CameraManager>();
    cache = found;
    return found;
}

Player* PropScene::FindPlayer(engine::Handle<Player>& cache) {
    if (Player* p = cache.Get()) return p;
    Player* found = nullptr;
    if (GameManager* gm = Manager()) found = dynamic_cast<Player*>(gm->player.Get());
    if (!found && engine::Engine::Exists()) found = engine::Engine::Get().FindFirstObjectOfType<Player>();
    // A miss stores null, so the next call searches again.
    cache = found;
    return found;
}

bool PropScene::InView(engine::Handle<CameraManager>& cache, const engine::Bounds2D& bounds) {
    const CameraManager* camera = Camera(cache);
    return camera && camera->IsInView(bounds);
}

}  // namespace slowshot
