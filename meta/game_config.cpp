/*
 * Loads the global tuning numbers and works out the aiming time scale from them. Parse hands
 * ReadGameConfig to the shared config reader; a key the asset lacks keeps its member default, and
 * the range checks then run on whatever each field holds. The getShowTimeScale overloads only read
 * the result.
 */
#include "meta/game_config.h"

#include <algorithm>
#include <string>

#include "meta/config_reader.h"
#include "meta/profile_assistant.h"

namespace slowshot {

// With the default base of 0.2, chapter 5 in Normal gives 0.2 + 0.02 * 5 = 0.3, and chapter 10
// onward stays at 0.4. The cap also cuts a base above 0.4, while Head_Shot returns the base
// uncapped.
float GameConfig::getShowTimeScale(GameMode mode, int32_t chapterId) const {
    if (mode == GameMode::Head_Shot) return slowTimeScale;
    const float scale = slowTimeScale + kShowTimeScalePerChapter * static_cast<float>(std::max(chapterId, 0));
    return std::min(scale, kMaxShowTimeScale);
}

float GameConfig::getShowTimeScale(int32_t chapterId) const {
    return getShowTimeScale(ProfileAssistant::ActiveGameMode(), chapterId);
}

namespace {

void ReadGameConfig(ConfigReader& r, const engine::JsonValue& root, GameConfig& c) {
    struct IntField {
        std::string_view key;
        int32_t GameConfig::*field;
        int32_t min;
    };
    // The keys follow the asset's spelling ("HeadShoot"), which differs from some member names. A
    // key changed here alone would count as absent and leave the default in place.
    static constexpr IntField kInts[] = {
        {"ShowShopEndGameLevels", &GameConfig::ShowShopEndGameLevels, -1},
        {"OutfitProgressPerLevel", &GameConfig::OutfitProgressPerLevel, 0},
        {"OutfitProgressPerBossLevel", &GameConfig::OutfitProgressPerBossLevel, 0},
        {"OutfitProgressPerLevelHeadShoot", &GameConfig::OutfitProgressPerLevelHeadShot, 0},
        {"OutfitProgressPerBossLevelHeadShoot", &GameConfig::OutfitProgressPerBossLevelHeadShot, 0},
        {"RebornCountPerLevel", &GameConfig::RebornCountPerLevel, 0},
        {"BossRewardCoinNormal", &GameConfig::BossRewardCoinNormal, 0},
        {"BossRewardCoinHeadShoot", &GameConfig::BossRewardCoinHeadShot, 0},
        {"EnemyRewardCoinNormal", &GameConfig::EnemyRewardCoinNormal, 0},
        {"EnemyRewardCoinHeadShoot", &GameConfig::EnemyRewardCoinHeadShot, 0},
    };
    for (const auto& f : kInts) {
        r.ReadIntOr(root, f.key, c.*f.field);
        if (c.*f.field < f.min)
            r.Fail(f.key,
                   "is " + std::to_string(c.*f.field) + "; the least allowed is " + std::to_string(f.min));
    }
    // The check negates an in-range test, so NaN is refused too.
    r.ReadFloatOr(root, "slowTimeScale", c.slowTimeScale);
    // A time scale of 0 would freeze the aiming phase for good; above 1 it would not be slow motion.
    if (!(c.slowTimeScale > 0.0f && c.slowTimeScale <= 1.0f)) r.Fail("slowTimeScale", "must lie in (0, 1]");
}

}  // namespace

engine::LoadResult<GameConfig> GameConfig::Parse(std::string_view text, std::string_view file) {
    return ConfigReader::ParseFile<GameConfig>(text, file, ReadGameConfig);
}

}  // namespace slowshot
