#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "level/chapter.h"
#include "level/map_data.h"
#include "ui/menu_level_progress_cell_view.h"

namespace slowshot {

class MapManager;

/// The main menu's strip of the current chapter's levels, as data: which chapter, its icons, the
/// strip's layout and one cell per level. Drawing reads it.
struct MenuLevelProgress {
    /// The strip's container: its horizontal layout's spacing and its size, as authored.
    float layoutSpacing = 6.0f;
    engine::Vec2 levelGroupSize{420.0f, 40.0f};
    /// Template of one level cell.
    MenuLevelProgressCellView cellViewPrefab;

    // What Start makes of it.
    /// Copies of the chapters shown; absent when the level lies in no chapter (or in the last one).
    std::optional<Chapter> currentChapter;
    std::optional<Chapter> nextChapter;
    std::string imgCurrentMapIcon;
    std::string imgNextMapIcon;
    /// The strip's cells, in level order.
    std::vector<MenuLevelProgressCellView> cells;

    static constexpr int kDenseChapterLevels = 20;
    static constexpr float kDenseSpacing = 3.0f;
    static constexpr float kSparseWidth = 300.0f;

    /// Builds the strip for `currentLevel` of `catalogue`: the chapter holding it and the one
    /// after, their icons (the current one's again in the last chapter), spacing 3 for a chapter
    /// of more than 20 levels and a width of 300 otherwise, then a cell per level. Nothing but the
    /// next chapter when no chapter holds the level.
    void Start(const MapData& catalogue, int32_t currentLevel);
    /// The same for the registry's active catalogue and the profile's current level.
    void Start(const MapManager& maps);
};

}  // namespace slowshot
