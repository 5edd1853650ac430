#include "game/map_content.h"

#include "combat/boss_map_types.h"
#include "combat/enemy_map_types.h"
#include "combat/practice_target.h"
#include "combat/prop_map_types.h"
#include "level/camera_map_hooks.h"
#include "level/map_object_types.h"

namespace slowshot {

void RegisterMapContent() {
    // The level folder's own types ("marker") and verbs ("map.showCheckPoint", "log") are built
    // into their registries; the camera's behaviour comes through the build hooks.
    InstallCameraMapHooks();
    MapObjectTypes::Register(PracticeTargetMapType());
    RegisterEnemyMapTypes();
    RegisterBossMapTypes();
    RegisterPropMapTypes();
}

}  // namespace slowshot
