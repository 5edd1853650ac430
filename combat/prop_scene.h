#pragma once

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"

namespace slowshot {

class CameraManager;
class GameManager;
class Player;

/// How the props that are not characters (barrels, spike traps) find the scene's managers, the
/// same way Character does: the given handle, else the game manager's, else the scene's.
struct PropScene {
    /// The scene's game manager, or null.
    static GameManager* Manager();
    /// `cache`, else the game manager's camera, else the scene's; remembered in `cache`.
    static CameraManager* Camera(engine::Handle<CameraManager>& cache);
    /// `cache`, else the game manager's player, else the scene's; remembered in `cache`.
    static Player* FindPlayer(engine::Handle<Player>& cache);
    /// Whether the camera sees `bounds`; false without a camera.
    static bool InView(engine::Handle<CameraManager>& cache, const engine::Bounds2D& bounds);
};

}  // namespace slowshot
