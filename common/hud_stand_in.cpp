/*
 * Logs a single notice on the first call; said_ makes each later call return at once.
 */
#include "common/hud_stand_in.h"

#include "engine/core/log.h"

namespace slowshot {

void HudStandIn::Say() {
    if (said_) return;
    said_ = true;
    engine::Log::Info("HUD: not in the game yet; no prompt, counter or tutorial is shown");
}

}  // namespace slowshot
