#pragma once

#include <string_view>
#include <vector>

#include "common/hud.h"
#include "level/map_def.h"
#include "level/map_loader.h"
#include "level/map_referent.h"

namespace slowshot {

// Checks of how a map plays, beyond the fields themselves: whether the player can ride the route
// without jumping, touch what is placed for it, and fire every sequenced trigger. The loader runs
// CheckMapRoute through ValidateMapDef; tools (levelcheck) add the ride speed and the catalogue.

/// World units the end of one segment may lie from the start of the next. The map does not blend
/// between segments, so any larger gap is a jump of the player.
inline constexpr float kSegmentJoinTolerance = 0.01f;

/// The most checkpoints a map may hold: the HUD's checkpoint bar keeps its last pip for the
/// level's end. Boss maps show no bar and are not capped.
inline constexpr int kMaxCheckPoints = IHud::kProgressPips - 1;

/// Problems of a map's route, each naming file, object and field:
/// - a segment that does not start where the previous one ends (error, on "points[0]");
/// - a path node, checkpoint or sequenced listener trigger whose box no segment passes through,
///   so the player never touches it (error, on "position"); a cinematic or a "Player" trigger
///   box the player never enters (warning);
/// - sequenced nodes and listener triggers that, taken in the order the route enters their
///   boxes, cannot fire: a number skipped without a reset, a number used twice in one sequence,
///   a number out of order (error, on "nodeId" / "id");
/// - checkpoints whose ids, though 1, 2, ... in the list, are not in route order (error, "id").
/// Empty when a segment has no usable curve: ValidateMapDef reports that, and the route is not
/// known then.
std::vector<MapProblem> CheckMapRoute(const MapDef& def);

/// An error (object "header", field "speed") when `speed`, the level registry's world units per
/// second that every segment is ridden at, is not above 0: Map::Init would refuse the map.
std::vector<MapProblem> CheckRideSpeed(const MapDef& def, float speed);

/// Warnings where the catalogue entry `referent` (named `entry` in `catalogueFile`, e.g.
/// "chapters[0].maps[1]") disagrees with the map it points at: the level id or the boss flag.
std::vector<MapProblem> CheckReferent(const MapReferent& referent, std::string_view catalogueFile,
                                      std::string_view entry, const MapDef& def);

}  // namespace slowshot
