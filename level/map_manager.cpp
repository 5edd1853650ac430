/*
 * Puts the level of the current user into play and records how far the player got. Init calls
 * LoadMap, which removes the old map, picks a definition from the catalogue of the active game
 * mode and builds it; isInit turns true only once that map has started, and OnUpdate does nothing
 * before. The level_ stored by LoadMap decides later which level the statistics belong to. They go
 * either to the separate LevelSelection record or to the user's profile, as RecordApart decides.
 */
#include "level/map_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "level/camera_map_hooks.h"
#include "level/map_builder.h"
#include "level/map_loader.h"
#include "meta/current_user.h"
#include "meta/level_selection.h"
#include "meta/profile_assistant.h"

namespace slowshot {

MapData MapManager::LoadCatalogue(std::string_view assetPath) {
    auto loaded = MapData::Load(assetPath);
    if (loaded.ok()) return std::move(*loaded.value);
    engine::Log::Error("MapManager: " + loaded.error);
    return {};
}

const MapData& MapManager::activeMapData() const {
    return ProfileAssistant::ActiveGameMode() == GameMode::Head_Shot ? headShotMapData : mapdata;
}

int MapManager::levelCount() const { return activeMapData().levelCount(); }

const Chapter* MapManager::GetChapter(int32_t mapID) const { return activeMapData().GetChapter(mapID); }

int MapManager::GetIDChapterCurrent() const {
    const Chapter* chapter = GetChapter(services().user().level());
    return chapter ? chapter->id : 0;
}

void MapManager::Init() {
    LoadMap();
    Map* map = current_.Get();
    if (!map) return;
    // The map gets its link back to this manager before its Init runs. On a refused start isInit
    // stays false from DestroyCurrent, so OnUpdate leaves the map alone.
    map->registry = engine::Handle<IMapRegistrySeam>(static_cast<IMapRegistrySeam*>(this), *this);
    if (!map->Init(speed)) {
        engine::Log::Error("MapManager: map '" + map->file + "' refused to start at speed " +
                           std::to_string(speed));
        return;
    }
    currentCheckpoint_ = 0;
    totalCheckpoint_ = map->totalCheckPoint();
    pause_ = false;
    isInit = true;
}

void MapManager::DestroyCurrent() {
    // Fetched before Reset, since the handle no longer leads to the object afterwards.
    engine::GameObject* old = current_ ? &current_->gameObject() : nullptr;
    current_.Reset();
    isInit = false;
    if (!old) return;
    // Out of play now (no updates, contacts end); the object itself goes at the end of the frame.
    old->SetActive(false);
    engine::Destroy(*old);
}

void MapManager::LoadMap() {
    DestroyCurrent();
    // Through the current user's view: a level chosen outside the player's progress is played in its place.
    level_ = services().user().level();
    // Past the last level the last map is played: level 25 of 20 asks for map 20, while level_
    // stays 25 and recordLevel returns 25.
    const int32_t mapID = std::min(level_, levelCount());

    // The game's map content (object types, verbs) is registered by the scene's assembly before
    // this load: the loader checks entries against what is registered.
    auto loaded = LoadTemplate(mapID);
    if (!loaded.ok()) {
        // A broken level must not stop the game: the player gets the first map instead.
        const MapReferent* first = activeMapData().FirstMap();
        // No second attempt is made when the first map is the one that just failed. After a
        // fallback level_ still holds the wanted level.
        const bool canFallBack = first && first->id != mapID;
        engine::Log::Error("MapManager: no loadable map for level " + std::to_string(level_) + " (" +
                           loaded.error + "); " +
                           (canFallBack ? "loading level " + std::to_string(first->id) + " instead"
                                        : std::string("there is no other map to load instead")));
        if (!canFallBack) return;
        loaded = LoadTemplate(first->id);
        if (!loaded.ok()) {
            engine::Log::Error("MapManager: the first map does not load either (" + loaded.error + ")");
            return;
        }
    }
    current_ = engine::Handle<Map>(&BuildMap(*loaded.value, sceneRef()));
    ApplyMapCameraSettings(*loaded.value, scene().camera.Get());
}

engine::LoadResult<MapDef> MapManager::LoadTemplate(int32_t mapID) const {
    const Chapter* chapter = GetChapter(mapID);
    const MapReferent* referent = chapter ? chapter->Find(mapID) : nullptr;
    if (!referent) return engine::LoadResult<MapDef>::Fail("no chapter holds level " + std::to_string(mapID));
    return LoadMapDef(referent->path);
}

std::optional<MapDef> MapManager::GetMap(int32_t mapID) const {
    auto loaded = LoadTemplate(mapID);
    if (!loaded.ok()) return std::nullopt;
    return std::move(loaded.value);
}

void MapManager::OnUpdate() {
    if (!isInit || pause_) return;
    if (Map* map = current_.Get()) map->OnUpdate();
}

// The level fixed at load time counts, even if the user's level has changed since; the user's
// level is used just while level_ is not positive.
int32_t MapManager::recordLevel() const { return level_ > 0 ? level_ : services().user().level(); }

// True means action was applied to the separate record and the caller must leave the profile
// alone. That takes both a mode and own level for which LevelSelection keeps records apart and a
// selected level equal to the one being recorded. Without a user, own counts as 1.
bool MapManager::RecordApart(const std::function<void(LevelStatistic&)>& action) const {
    const CurrentUser* user = CurrentUser::main();
    const int32_t own = user ? user->level() : 1;
    if (!LevelSelection::KeepsRecordApart(ProfileAssistant::ActiveGameMode(), own)) return false;
    if (LevelSelection::LevelFor(ProfileAssistant::ActiveGameMode()) != recordLevel()) return false;
    action(LevelSelection::record());
    return true;
}

void MapManager::UpdateLevelStatistic(int checkpoint) {
    // Remembered for the overload without argument, which records it again later. This one updates
    // the statistic without calling Save.
    currentCheckpoint_ = checkpoint;
    const int total = totalCheckpoint_;
    const auto action = [&](LevelStatistic& s) {
        s.current_checkpoint = checkpoint;
        s.total_checkpoint = total;
    };
    if (!RecordApart(action))
        if (CurrentUser* user = CurrentUser::main()) user->UpdateLevelStatistic(recordLevel(), action);
    if (IHud* h = hud()) h->OnUpdateLevelProgress();
    engine::Log::Info("di qua checkpoint");
}

void MapManager::UpdateLevelStatistic() {
    const int current = currentCheckpoint_;
    const int total = totalCheckpoint_;
    const auto action = [&](LevelStatistic& s) {
        s.current_checkpoint = current;
        s.total_checkpoint = total;
        // Reaching 2 of 5 checkpoints adds a failure, 5 of 5 does not.
        if (current < total) s.failedCount += 1;
    };
    if (RecordApart(action)) return;
    CurrentUser* user = CurrentUser::main();
    if (!user) {
        engine::Log::Warning("MapManager: no profile to record the level in");
        return;
    }
    user->UpdateLevelStatistic(recordLevel(), action);
    user->Save();
}

void MapManager::SkipLevel() {
    const auto action = [](LevelStatistic& s) {
        // Counts a failure yet sets progress to 1 of 1, so current and total are equal.
        s.failedCount += 1;
        s.current_checkpoint = 1;
        s.total_checkpoint = 1;
    };
    if (RecordApart(action)) return;
    CurrentUser* user = CurrentUser::main();
    if (!user) {
        engine::Log::Warning("MapManager: no profile to skip the level in");
        return;
    }
    user->UpdateLevelStatistic(recordLevel(), action);
    user->Save();
}

void MapManager::SelectLevel(int32_t level) {
    // Unlocking comes before the reload, because LoadMap takes the level from the user when it
    // runs. Without a profile owner the reload is still requested.
    if (ProfileAssistant* assistant = ProfileAssistant::main())
        assistant->UnlockToLevel(level);
    else
        engine::Log::Warning("MapManager.SelectLevel: no profile owner; the level stays as it is");
    if (IGameManager* gm = scene().gameManager.Get())
        gm->Reload();
    else
        engine::Log::Warning("MapManager.SelectLevel: no game manager to reload the scene");
}

}  // namespace slowshot
