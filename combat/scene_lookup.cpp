/*
 * Finds the scene's managers for characters and props and offers the box, view and notice helpers
 * built on them. Camera and player lookups go from the caller's handle to the game manager's
 * reference to a scene search, then store the result in that handle. The game manager itself is
 * remembered in one static handle shared by all callers.
 */
#include "combat/scene_lookup.h"

#include "combat/character.h"
#include "combat/player.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/game_manager.h"
#include "level/camera_manager.h"

namespace slowshot {

GameManager* SceneLookup::Manager() {
    // The registered instance wins over a remembered one, so a manager found earlier by search
    // can't hide it.
    if (GameManager::HasInstance()) return &GameManager::Instance();
    // Reads absent once that game manager is gone (a scene load), and the next one is searched for.
    static engine::Handle<GameManager> found;
    if (GameManager* gm = found.Get()) return gm;
    if (!engine::Engine::Exists()) return nullptr;
    GameManager* gm = engine::Engine::Get().FindFirstObjectOfType<GameManager>();
    // Null is stored when the scene has no manager, so the search repeats until one turns up.
    found = gm;
    return gm;
}

CameraManager* SceneLookup::Camera(engine::Handle<CameraManager>& cache) {
    if (CameraManager* c = cache.Get()) return c;
    // Manager() is asked only after the handle misses, which keeps the usual call cheap.
    return Camera(cache, Manager());
}

CameraManager* SceneLookup::Camera(engine::Handle<CameraManager>& cache, GameManager* gm) {
    if (CameraManager* c = cache.Get()) return c;
    CameraManager* found = gm ? dynamic_cast<CameraManager*>(gm->cameraManager.Get()) : nullptr;
    if (!found && engine::Engine::Exists())
        found = engine::Engine::Get().FindFirstObjectOfType<CameraManager>();
    cache = found;
    return found;
}

Player* SceneLookup::FindPlayer(engine::Handle<Player>& cache) {
    if (Player* p = cache.Get()) return p;
    Player* found = nullptr;
    if (GameManager* gm = Manager()) found = dynamic_cast<Player*>(gm->player.Get());
    if (!found && engine::Engine::Exists()) found = engine::Engine::Get().FindFirstObjectOfType<Player>();
    cache = found;
    return found;
}

bool SceneLookup::InView(const engine::Handle<CameraManager>& given, engine::Handle<CameraManager>& cache,
                         const engine::Bounds2D& bounds) {
    const CameraManager* camera = given.Get();
    // A live `given` camera is used as it is and leaves `cache` untouched; the lookup only serves
    // as the fallback.
    if (!camera) camera = Camera(cache);
    return camera && camera->IsInView(bounds);
}

engine::Bounds2D SceneLookup::BoxAround(const engine::Transform& t, engine::Vec2 size) {
    const engine::Vec2 c = t.position().xy();
    const engine::Vec2 half = size * 0.5f;
    return {c - half, c + half, false};
}

void SceneLookup::PassRaycastOut(std::span<const engine::Handle<Character>> characters) {
    // Characters already destroyed read null here and get no notice.
    for (const engine::Handle<Character>& h : characters)
        if (Character* c = h.Get()) c->RaycastOut();
}

void SceneLookup::PassRaycastLock(std::span<const engine::Handle<Character>> characters, engine::Vec2 pos) {
    for (const engine::Handle<Character>& h : characters)
        if (Character* c = h.Get()) c->RaycastLock(pos);
}

}  // namespace slowshot
