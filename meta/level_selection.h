#pragma once

#include <cstdint>
#include <optional>

#include "common/game_mode.h"
#include "meta/level_statistic.h"

namespace slowshot {

/// A mode and level picked to play outside the player's progress (the command line, autoplay
/// runs). The game sees it through the current user's view (ICurrentUser): its `gameMode()` is the chosen
/// mode and its `level()` the chosen level while that mode is active, so the level registry loads it and
/// everything else follows. Process-wide: it outlives scene loads, so every attempt plays it until
/// it is cleared.
///
/// Playing a level that is not the player's own must not move their progress: a won preview would
/// skip the levels between, a lost replay would reopen a finished one. The attempt's record is then
/// kept here, in memory, fresh for each choice; the profile's records are left alone.
class LevelSelection {
public:
    /// From now on the game plays `level` (1 or more) of `mode`.
    static void Choose(GameMode mode, int32_t level);
    /// From now on the game plays `mode`, at the player's own level of it.
    static void ChooseMode(GameMode mode);
    /// Back to the player's own mode and level.
    static void Clear();

    /// The chosen mode, if any.
    static std::optional<GameMode> mode();
    /// The chosen level, when one is chosen for `activeMode`.
    static std::optional<int32_t> LevelFor(GameMode activeMode);
    /// Whether the attempt's record goes to record() instead of the profile: a level is chosen for
    /// `activeMode` and it is not `ownLevel`, the level the player's progress is on.
    static bool KeepsRecordApart(GameMode activeMode, int32_t ownLevel);
    /// The chosen level's record while it is kept apart; reset by every choice.
    static LevelStatistic& record();
};

}  // namespace slowshot
