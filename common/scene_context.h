#pragma once

#include <memory>

#include "common/effects.h"
#include "common/game_manager_seams.h"
#include "common/hud.h"
#include "common/i_game_manager.h"
#include "common/services/services.h"
#include "engine/core/object.h"

namespace slowshot {

// The scene's managers, named here and defined in the folders above (each user includes the
// header of what it uses, which the layer order allows only from above).
class BulletLibrary;  // combat/bullet_library.h
class CameraManager;  // level/camera_manager.h
class InputManager;   // common/input_manager.h
class MapManager;     // level/map_manager.h
class Player;         // combat/player.h
class PoolManager;    // common/pool_manager.h

/// What a gameplay object of the game scene may reach. The scene's assembly makes one, fills it as
/// it creates the managers, and hands it to every builder, which hands it to what it builds
/// (SceneComponent::SetScene); nothing is looked up afterwards. Every handle is weak and reads null
/// once its object is gone, or when the part is absent (a test, a tool): callers skip what they
/// cannot reach.
struct SceneContext {
    /// A context of its own, with stand-in services (tests, tools).
    SceneContext() : services(std::make_shared<Services>()) {}
    /// A scene of the program, sharing its process-wide `services`.
    explicit SceneContext(std::shared_ptr<Services> processServices) : services(std::move(processServices)) {}

    engine::Handle<IGameManager> gameManager;
    engine::Handle<InputManager> input;
    engine::Handle<CameraManager> camera;
    engine::Handle<MapManager> maps;
    engine::Handle<Player> player;
    /// The same player as the camera's cinematics steer it (idle, run), for the folders below it.
    engine::Handle<IPlayerSeam> playerControls;
    engine::Handle<PoolManager> pools;
    /// The bullet templates the guns fire copies of.
    engine::Handle<BulletLibrary> bullets;
    engine::Handle<IEffects> effects;
    engine::Handle<IHud> hud;
    /// The process-wide services; never null (a context of its own gets stand-ins).
    std::shared_ptr<Services> services;
};

/// How objects hold their scene: one context per scene, shared by all its objects.
using SceneRef = std::shared_ptr<const SceneContext>;

}  // namespace slowshot
