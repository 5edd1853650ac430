#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"

namespace engine {
class Transform;
}

namespace slowshot {

class CameraManager;
class Character;
class GameManager;
class Player;

/// How characters and props find the scene's managers when no handle was given them: the game
/// manager's reference, else the first of the scene.
struct SceneLookup {
    /// The scene's game manager, or null. Searched for once per game manager, not per call: enemies
    /// and props ask for it several times a frame.
    static GameManager* Manager();
    /// `cache`, else `gm`'s camera, else the scene's; remembered in `cache`.
    static CameraManager* Camera(engine::Handle<CameraManager>& cache, GameManager* gm);
    /// `cache`, else the scene's game manager's camera, else the scene's.
    static CameraManager* Camera(engine::Handle<CameraManager>& cache);
    /// `cache`, else the game manager's player, else the scene's; remembered in `cache`.
    static Player* FindPlayer(engine::Handle<Player>& cache);
    /// Whether `given` (else the scene's camera, remembered in `cache`) sees `bounds`; false
    /// without a camera.
    static bool InView(const engine::Handle<CameraManager>& given, engine::Handle<CameraManager>& cache,
                       const engine::Bounds2D& bounds);
    /// The box of `size` centred on `t`'s world position.
    static engine::Bounds2D BoxAround(const engine::Transform& t, engine::Vec2 size);

    /// A prop hands the aim line's and bullets' notices on to the characters it threatens.
    static void PassRaycastOut(std::span<const engine::Handle<Character>> characters);
    static void PassRaycastLock(std::span<const engine::Handle<Character>> characters, engine::Vec2 pos);
};

}  // namespace slowshot
