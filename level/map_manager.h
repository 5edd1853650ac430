#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_manager_seams.h"
#include "common/update_mono_beha.h"
#include "engine/core/assets.h"
#include "engine/core/object.h"
#include "level/map.h"
#include "level/map_data.h"
#include "level/map_def.h"
#include "meta/level_statistic.h"

namespace slowshot {

/// The game scene's level registry: knows every level of both modes in chapters, loads and
/// initialises the map of the player's current level, advances it every frame, and writes the
/// level's record into the profile when a checkpoint is passed and when the level is lost, won
/// or skipped. Every query uses the catalogue of the active mode
/// (ProfileAssistant::ActiveGameMode): headShotMapData in Head_Shot, mapdata otherwise.
///
/// @warning Set the catalogues and the speed before GameManager::Init calls Init.
class MapManager : public UpdateMonoBeha, public IMapManagerSeam, public IMapRegistrySeam {
public:
    static constexpr std::string_view kNormalMapDataPath = "ConfigData/MapData_Normal";
    static constexpr std::string_view kHeadShotMapDataPath = "ConfigData/MapData_HeadShot";

    /// Authored; nothing reads it.
    std::vector<int32_t> bossMapID;
    /// A map was loaded and initialised.
    bool isInit = false;
    /// Speed of every path segment of the map, world units per second.
    float speed = 5.0f;
    /// Catalogues of Normal and Head_Shot.
    MapData mapdata;
    MapData headShotMapData;

    /// The catalogue at `assetPath`, or an empty one (and an error line naming file and field).
    static MapData LoadCatalogue(std::string_view assetPath);

    /// The catalogue of the active mode.
    const MapData& activeMapData() const;
    int levelCount() const override;
    /// The first chapter of the active catalogue holding level `mapID`, or null.
    const Chapter* GetChapter(int32_t mapID) const;
    /// Id of the chapter of the profile's current level; 0 when no chapter holds it.
    int GetIDChapterCurrent() const override;

    /// Loads the current level's map and initialises it; called by GameManager::Init.
    void Init() override;
    /// Creates `current` from the template of min(profile level, levelCount); a level without a
    /// loadable template logs a content error and loads the first map of the catalogue instead.
    void LoadMap();
    /// The map template of level `mapID` in the active catalogue, or nothing.
    std::optional<MapDef> GetMap(int32_t mapID) const;

    /// Advances the map, unless paused or not initialised.
    void OnUpdate() override;
    /// While paused the map does not advance (camera cinematics).
    void Pause(bool pause) { pause_ = pause; }
    bool paused() const { return pause_; }

    /// The loaded map, or null.
    Map* currentMap() const { return current_.Get(); }
    /// Takes `map`, built and initialised elsewhere (a test, a tool), as the loaded map.
    void Adopt(Map& map) { current_ = &map; }
    IMapSeam* current() override { return current_.Get(); }
    int current_checkpoint() const override { return currentCheckpoint_; }
    int total_checkpoint() const override { return totalCheckpoint_; }
    /// The win screen completes the attempt by setting this to total_checkpoint before the final
    /// record.
    void SetCurrentCheckpoint(int checkpoint) { currentCheckpoint_ = checkpoint; }
    /// The level whose record this attempt writes: the level played (the current user's view's) when
    /// the map was loaded.
    int32_t recordLevel() const;

    /// A checkpoint was passed: the attempt and the record take it; the checkpoint bar redraws.
    /// Does not save.
    void UpdateLevelStatistic(int checkpoint) override;
    /// The attempt's final record, then the profile is saved: a failure is counted unless every
    /// checkpoint was reached.
    void UpdateLevelStatistic() override;
    /// Marks the current level done without playing it (one more failure), then saves.
    void SkipLevel();
    /// Makes `level` current in the active mode (ProfileAssistant::UnlockToLevel) and reloads the
    /// game scene.
    void SelectLevel(int32_t level);

private:
    /// The template of level `mapID`, or why there is none.
    engine::LoadResult<MapDef> LoadTemplate(int32_t mapID) const;
    void DestroyCurrent();
    /// Applies `action` to the record kept apart from the profile (LevelSelection) when this attempt
    /// plays a chosen level that is not the player's own; false when the profile takes it.
    bool RecordApart(const std::function<void(LevelStatistic&)>& action) const;

    engine::Handle<Map> current_;
    int currentCheckpoint_ = 0;
    int totalCheckpoint_ = 1;
    bool pause_ = false;
    int32_t level_ = 0;  // the level played, read at LoadMap; 0 before
};

}  // namespace slowshot
