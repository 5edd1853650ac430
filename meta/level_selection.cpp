/*
 * Holds the chosen mode, level and separate record in one process-wide object, so each choice
 * replaces all three and no earlier record carries over.
 */
#include "meta/level_selection.h"

namespace slowshot {
namespace {

struct Selection {
    std::optional<GameMode> mode;
    std::optional<int32_t> level;
    LevelStatistic record;
};

Selection& S() {
    static Selection selection;
    return selection;
}

}  // namespace

void LevelSelection::Choose(GameMode mode, int32_t level) {
    // Levels below 1 become 1: Choose(mode, -3) stores level 1.
    S() = Selection{mode, level < 1 ? 1 : level, LevelStatistic{}};
}

void LevelSelection::ChooseMode(GameMode mode) { S() = Selection{mode, std::nullopt, LevelStatistic{}}; }

void LevelSelection::Clear() { S() = Selection{}; }

std::optional<GameMode> LevelSelection::mode() { return S().mode; }

std::optional<int32_t> LevelSelection::LevelFor(GameMode activeMode) {
    const Selection& s = S();
    if (!s.mode || *s.mode != activeMode) return std::nullopt;
    return s.level;
}

bool LevelSelection::KeepsRecordApart(GameMode activeMode, int32_t ownLevel) {
    const std::optional<int32_t> chosen = LevelFor(activeMode);
    // With level 7 chosen and the player on 5 this is true; choosing 5 itself gives false, so the
    // profile's record is used.
    return chosen && *chosen != ownLevel;
}

LevelStatistic& LevelSelection::record() { return S().record; }

}  // namespace slowshot
