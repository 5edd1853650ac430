/*
 * Helpers that look up the player, map and game mode through the scene, turn bones into world
 * poses for hit zones, and work out where to aim at a moving player.
 */
#include "combat/combat_scene.h"

#include "combat/base_gun.h"
#include "combat/base_skeleton.h"
#include "combat/player.h"
#include "engine/anim/bone.h"
#include "engine/core/game_object.h"
#include "level/map.h"
#include "level/map_manager.h"

namespace slowshot {

Player* ScenePlayer(const SceneComponent& c) { return c.scene().player.Get(); }

Map* SceneMap(const SceneComponent& c) {
    const MapManager* maps = c.scene().maps.Get();
    return maps ? maps->currentMap() : nullptr;
}

bool InHeadShotMode(const SceneComponent& c) {
    return c.services().profile().gameMode() == GameMode::Head_Shot;
}

engine::Vec3 BoneWorldPosition(const BaseSkeleton& s, const engine::Bone* bone) {
    const engine::Transform& placement =
        s.skeletonAnimation ? s.skeletonAnimation->transform() : s.transform();
    if (!bone) return placement.position();
    // The bone gives only x and y; depth comes from the skeleton's transform.
    return engine::Vec3{bone->GetWorldPosition(placement), placement.position().z};
}

engine::Vec3 LeadPoint(engine::Vec3 from, const Player* target, const BaseGun* gun, const Map* map) {
    // Without a player the distance below is zero, so a running map is asked for its position
    // after 0 seconds.
    const engine::Vec3 body = target ? target->origin() : from;
    const float speed = gun ? gun->Speed() : 0.0f;
    // A gun without speed has no flight time to lead by.
    if (!(speed > 0.0f) || !map || !map->isInit()) return body;
    // A player 12 units away and a bullet speed of 24 give the path position 0.5 seconds on. The
    // distance is today's, not the one at impact.
    return map->NextPos(engine::Vec2::Distance(from.xy(), body.xy()) / speed);
}

void PlaceOnBone(CharacterTrigger& zone, const BaseSkeleton& s, const engine::Bone& bone) {
    const engine::Transform& placement =
        s.skeletonAnimation ? s.skeletonAnimation->transform() : s.transform();
    zone.transform().SetPosition(BoneWorldPosition(s, &bone));
    zone.transform().SetRotation(bone.GetWorldRotation(placement));
}

void SetZonesActive(const std::vector<engine::Handle<CharacterTrigger>>& zones, bool active) {
    // Empty handles are skipped, so a list may have gaps.
    for (const auto& zone : zones)
        if (CharacterTrigger* t = zone.Get()) t->gameObject().SetActive(active);
}

}  // namespace slowshot
