#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace slowshot {

/// One level cell of the main menu's chapter strip, as data: what the cell's bar, badge and
/// animation show. Drawing reads it.
struct MenuLevelProgressCellView {
    // Authored with the cell template.
    /// The bar's height and colour as authored.
    float barHeight = 20.0f;
    engine::Color barColor{90, 90, 90, 255};
    engine::Color doneColor{255, 200, 40, 255};
    engine::Color currentColor{255, 255, 255, 255};
    /// Whether the template carries the current cell's animation.
    bool hasAnim = false;
    /// Badge pictures of an open and a finished boss level.
    std::string spriteIconBoss = "icon_boss";
    std::string spriteTickBoss = "icon_boss_tick";

    // What Init makes of it.
    bool bossLevel = false;
    bool isCurrent = false;
    bool isDone = false;
    /// Hidden by default; a boss level shows its badge at the picture's native size.
    bool bossIconShown = false;
    std::string bossIconSprite;
    bool animPlaying = false;

    static constexpr float kBossHeightGrowth = 10.0f;
    static constexpr float kCurrentHeightGrowth = 5.0f;

    /// A boss cell stands 10 higher with its badge (ticked once done); otherwise the current cell
    /// stands 5 higher. A done cell takes doneColor; else the current one takes currentColor and
    /// plays its animation.
    void Init(bool bossLevel, bool isCurrent, bool isDone);
};

}  // namespace slowshot
