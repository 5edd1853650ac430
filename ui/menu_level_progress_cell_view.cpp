/*
 * Turns a copied template into a finished cell, where boss outranks current for the height and
 * done outranks current for the colour.
 */
#include "ui/menu_level_progress_cell_view.h"

namespace slowshot {

void MenuLevelProgressCellView::Init(bool boss, bool current, bool done) {
    bossLevel = boss;
    isCurrent = current;
    isDone = done;
    if (boss) {
        // A current boss level grows from 20 to 30, not 35.
        barHeight += kBossHeightGrowth;
        bossIconShown = true;
        bossIconSprite = done ? spriteTickBoss : spriteIconBoss;
    } else if (current) {
        barHeight += kCurrentHeightGrowth;
    }
    if (done) {
        barColor = doneColor;
    } else if (current) {
        barColor = currentColor;
        animPlaying = hasAnim;
    }
}

}  // namespace slowshot
