#pragma once

#include "common/i_game_manager.h"
#include "common/services/popups.h"
#include "engine/core/object.h"

namespace slowshot {

/// Pauses the run and opens the pause screen; when the screen closes with the game still paused,
/// the run goes on. The back key and a return to the app both pause this way.
void PauseIntoPauseScreen(const engine::Handle<IGameManager>& game, IPopups& popups);

}  // namespace slowshot
