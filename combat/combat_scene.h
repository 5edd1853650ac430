#pragma once

#include <vector>

#include "combat/character_trigger.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Bone;
}  // namespace engine

namespace slowshot {

class BaseGun;
class BaseSkeleton;
class Map;
class Player;
class SceneComponent;

// What the scene's shooters (enemies, bosses) ask of it the same way.

/// The scene's player, and the current map (whose path leads a shot); null when absent.
Player* ScenePlayer(const SceneComponent& c);
Map* SceneMap(const SceneComponent& c);
/// Whether the profile plays Head_Shot.
bool InHeadShotMode(const SceneComponent& c);
/// A bone's world position on `s`'s skeleton (the skeleton's own when the bone is missing).
engine::Vec3 BoneWorldPosition(const BaseSkeleton& s, const engine::Bone* bone);
/// Where a shot from `from` aims: `map`'s path position after the bullet's flight, or the
/// player's body for a gun of no speed (or without a running map).
engine::Vec3 LeadPoint(engine::Vec3 from, const Player* target, const BaseGun* gun, const Map* map);
/// `zone` placed and turned on `bone` of `s`.
void PlaceOnBone(CharacterTrigger& zone, const BaseSkeleton& s, const engine::Bone& bone);
/// Every zone's object on or off.
void SetZonesActive(const std::vector<engine::Handle<CharacterTrigger>>& zones, bool active);

}  // namespace slowshot
