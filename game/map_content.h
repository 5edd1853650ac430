#pragma once

namespace slowshot {

/// World units per second along every path segment: the level registry's speed in the game.
inline constexpr float kMapRideSpeed = 5.0f;

/// Registers what the game's parts add to maps: placed-object types (MapObjectTypes), trigger
/// action verbs (MapActions) and the build hooks of the camera objects (MapBuildHooks). The game
/// scene's assembly calls it before the level registry loads a map, and checking tools before they
/// check one, so both see the same content. A part that adds types or verbs registers them here.
/// Safe to call again.
void RegisterMapContent();

}  // namespace slowshot
