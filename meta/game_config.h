#pragma once

#include <cstdint>
#include <string_view>

#include "common/game_mode.h"
#include "engine/core/assets.h"

namespace slowshot {

/// Global tuning numbers ("ConfigData/GameConfig"). A field the asset leaves out, or gives the wrong
/// type, keeps the default below and the load says so in a warning line.
struct GameConfig {
    /// How often the end-of-level shop is offered: every N levels; 0 and -1 turn it off.
    int32_t ShowShopEndGameLevels = 10;
    /// New-outfit progress (percent) for a won level, by mode and boss.
    int32_t OutfitProgressPerLevel = 10;
    int32_t OutfitProgressPerBossLevel = 20;
    int32_t OutfitProgressPerLevelHeadShot = 5;
    int32_t OutfitProgressPerBossLevelHeadShot = 10;
    /// Revives allowed per attempt at a level.
    int32_t RebornCountPerLevel = 1;
    /// Base time scale of the aiming slow motion, in (0, 1].
    float slowTimeScale = 0.2f;
    int32_t BossRewardCoinNormal = 250;
    int32_t BossRewardCoinHeadShot = 350;
    int32_t EnemyRewardCoinNormal = 10;
    int32_t EnemyRewardCoinHeadShot = 15;

    /// Slowest time scale the Normal-mode slow motion is allowed to reach in late chapters.
    static constexpr float kMaxShowTimeScale = 0.4f;
    /// How much less slow the slow motion gets per chapter in Normal.
    static constexpr float kShowTimeScalePerChapter = 0.02f;

    /// The aiming time scale: `slowTimeScale` in Head_Shot; in Normal it grows by 0.02 per chapter
    /// id (0-based, from the level registry) up to 0.4. A negative chapter id counts as 0.
    float getShowTimeScale(GameMode mode, int32_t chapterId) const;
    /// The same in the mode in force (ProfileAssistant::ActiveGameMode); the level registry gives the
    /// chapter.
    float getShowTimeScale(int32_t chapterId) const;
    /// Revives allowed per attempt.
    int32_t getRebornCount() const { return RebornCountPerLevel; }

    /// Reads the asset text; `file` names it in messages. Out-of-range values are refused.
    static engine::LoadResult<GameConfig> Parse(std::string_view text, std::string_view file);
};

}  // namespace slowshot
