/*
 * Keeps one character's share of the enemy count balanced by stamping it with the revive number.
 */
#include "combat/screen_count_share.h"

#include "common/i_game_manager.h"

namespace slowshot {

void ScreenCountShare::Take(IGameManager& gm, bool retakeAfterRevive) {
    // Taken at revive 0, now at 1: a share is retaken only with the flag.
    if (held_ && !(retakeAfterRevive && revive_ != gm.RebornCount())) return;
    held_ = true;
    revive_ = gm.RebornCount();
    gm.SetEnemyScreenCount(gm.enemyScreenCount() + 1);
}

void ScreenCountShare::GiveBack(IGameManager* gm) {
    if (gm && held_ && revive_ == gm->RebornCount()) gm->SetEnemyScreenCount(gm->enemyScreenCount() - 1);
    held_ = false;
}

}  // namespace slowshot
