#pragma once

#include <span>

namespace slowshot {

/// How one checkpoint pip of the HUD looks.
enum class PipLook : unsigned char { Hidden, Ahead, Passed };

/// The checkpoint bar: one pip per checkpoint and one for the level's end. Fills `pips` (one entry
/// per pip picture; never written past its end) and returns whether the bar shows at all: only
/// on a map of two or more checkpoints that is no boss map. Pips below `passed` are lit; with
/// `allPassed` every pip of the map is.
bool LayOutProgressPips(int totalCheckpoints, int passed, bool bossMap, bool allPassed,
                        std::span<PipLook> pips);

}  // namespace slowshot
