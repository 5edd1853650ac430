/*
 * Hides every pip first, so an early return or a spare picture leaves nothing lit.
 */
#include "ui/progress_pips.h"

#include <algorithm>

namespace slowshot {

bool LayOutProgressPips(int totalCheckpoints, int passed, bool bossMap, bool allPassed,
                        std::span<PipLook> pips) {
    std::fill(pips.begin(), pips.end(), PipLook::Hidden);
    if (totalCheckpoints < 2 || bossMap) return false;
    // Five pips, 3 checkpoints, 1 passed: Passed, Ahead, Ahead, Hidden, Hidden.
    const int shown = std::min(static_cast<int>(pips.size()), totalCheckpoints);
    for (int i = 0; i < shown; ++i) pips[i] = allPassed || i < passed ? PipLook::Passed : PipLook::Ahead;
    return true;
}

}  // namespace slowshot
