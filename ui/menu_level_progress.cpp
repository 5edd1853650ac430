/*
 * Builds the menu strip from a catalogue and a level, dropping the previous cells and chapters
 * first. The MapManager overload only supplies those inputs, using level 1 when there is no
 * profile.
 */
#include "ui/menu_level_progress.h"

#include "level/map_manager.h"
#include "meta/current_user.h"

namespace slowshot {

void MenuLevelProgress::Start(const MapData& catalogue, int32_t currentLevel) {
    cells.clear();
    currentChapter.reset();
    nextChapter.reset();
    const Chapter* current = catalogue.GetChapter(currentLevel);
    const int index = catalogue.IndexOf(current);
    if (index >= 0 && index < static_cast<int>(catalogue.chapters.size()) - 1)
        nextChapter = catalogue.chapters[static_cast<size_t>(index) + 1];
    if (!current) return;
    currentChapter = *current;

    imgCurrentMapIcon = current->icon;
    imgNextMapIcon = nextChapter ? nextChapter->icon : current->icon;
    // A chapter of exactly 20 levels still takes the sparse width; 21 tightens the spacing.
    if (static_cast<int>(current->maps.size()) > kDenseChapterLevels)
        layoutSpacing = kDenseSpacing;
    else
        levelGroupSize.x = kSparseWidth;

    for (const MapReferent& m : current->maps) {
        // Init adds to the bar's height, so each cell starts from a fresh copy of the template.
        MenuLevelProgressCellView cell = cellViewPrefab;
        // At level 12, id 11 is done, 12 is current and 13 is neither.
        cell.Init(m.isBossMap, m.id == currentLevel, m.id < currentLevel);
        cells.push_back(std::move(cell));
    }
}

void MenuLevelProgress::Start(const MapManager& maps) {
    const CurrentUser* user = CurrentUser::main();
    Start(maps.activeMapData(), user ? user->level() : 1);
}

}  // namespace slowshot
