#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json.h"
#include "level/chapter.h"

namespace slowshot {

/// The authored catalogue of one game mode: its chapters and their levels, in order.
///
/// Asset form ("ConfigData/MapData_Normal", "ConfigData/MapData_HeadShot"):
/// {"rootPath": "Maps/Normal", "reloadPath": false, "chapters": [{"name": "...", "icon": "...",
///  "id": 0, "maps": [{"name": "Map 1", "id": 1, "isBossMap": false,
///  "path": "Maps/Normal/Chapter1/Map_1"}, ...]}, ...]}
struct MapData {
    /// Folder of the mode's map templates ("Maps/Normal").
    std::string rootPath;
    /// Authoring switch: when set, the catalogue renumbers itself (RenumberMaps) and clears it.
    bool reloadPath = false;
    std::vector<Chapter> chapters;

    /// Levels of the mode: the maps of every chapter together.
    int32_t levelCount() const;
    /// The first chapter holding a referent with `mapID`, or null.
    const Chapter* GetChapter(int32_t mapID) const;
    /// Position of `chapter` in `chapters`, or -1 when it is not one of them.
    int IndexOf(const Chapter* chapter) const;
    /// The first referent of the catalogue, or null when no chapter holds one.
    const MapReferent* FirstMap() const;

    /// Numbers every referent from 1 in chapter order: `id` <- n, `name` <- "Map n",
    /// `path` <- "{rootPath}/Chapter{chapter.id + 1}/Map_n".
    void RenumberMaps();
    /// The authoring switch: renumbers when `reloadPath` is set, then clears it. True when it did.
    bool OnValidate();

    /// The asset form, as Parse reads it.
    engine::JsonValue ToJson() const;
    /// Reads and checks the asset form; a fault names `file` and the field. A catalogue stored with
    /// `reloadPath` set is renumbered as it loads (with a warning that the file is stale).
    static engine::LoadResult<MapData> Parse(std::string_view text, std::string_view file);
    /// Parse of the JSON asset at `assetPath` (under assets/, no extension).
    static engine::LoadResult<MapData> Load(std::string_view assetPath);
};

}  // namespace slowshot
