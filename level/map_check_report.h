#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/map_def.h"
#include "level/map_loader.h"

namespace slowshot {

/// Everything a content check found (levelcheck): the problems in the order met, and how many
/// map files were checked. Register the game's map content (RegisterMapContent) first, so that
/// object types and action verbs are known.
struct MapCheckReport {
    std::vector<MapProblem> problems;
    int mapsChecked = 0;

    int errors() const;
    int warnings() const;
    /// "N maps checked, E errors, W warnings".
    std::string Summary() const;

    /// Checks map text named `file` as the game loads it, then what only a tool asks: action
    /// verbs no one registered and the ride at `speed` (world units per second). The definition
    /// when it loaded.
    std::optional<MapDef> CheckMapText(std::string_view text, std::string_view file, float speed);
    /// CheckMapText of the map at `assetPath` (under assets/, no extension); a path that leaves
    /// the assets folder is refused.
    std::optional<MapDef> CheckMapAsset(std::string_view assetPath, float speed);
    /// The catalogue at `assetPath` ("ConfigData/MapData_Normal"): its own faults, then every map
    /// it lists (each path once) and whether each entry agrees with its map.
    void CheckCatalogue(std::string_view assetPath, float speed);
};

}  // namespace slowshot
