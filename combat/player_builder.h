#pragma once

#include "common/scene_context.h"

namespace slowshot {

class Player;

/// The game scene's player: skeleton "Skeletons/player" with its animation list, the outfit and
/// weapon looks and one gun per weapon of the catalogues, the aim line, and the hit zone (a
/// trigger on the Player layer on a dynamic gravity-0 body, moved with the player by code), all of
/// it in `scene`.
Player& CreatePlayer(const SceneRef& scene);

}  // namespace slowshot
