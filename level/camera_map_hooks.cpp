/*
 * Connects map building to the camera components. InstallCameraMapHooks registers two functions
 * that each add a component to a built object and fill it from its definition, resolving boss
 * names through the map being built. A name that finds nothing only logs a warning, and the
 * component stays without that boss. Applying a map's camera settings is a separate step.
 */
#include "level/camera_map_hooks.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_cinematics.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "level/camera_cinema.h"
#include "level/camera_manager.h"
#include "level/camera_offset_custom.h"
#include "level/i_cinema.h"
#include "level/map.h"
#include "level/map_builder.h"

namespace slowshot {
namespace {

void AddOffsetZone(engine::GameObject& o, const CameraOffsetZoneDef& def, MapBuildContext& ctx) {
    auto& zone = o.AddComponent<CameraOffsetCustom>();
    if (ctx.scene) {
        // The rig is read once, here. If the camera manager has none yet, the zone's offset
        // changes do nothing until a rig is set on it.
        if (CameraManager* camera = ctx.scene->camera.Get()) zone.rig = camera->rig.Get();
        zone.gameManager = ctx.scene->gameManager;
    }
    zone.size = def.size;
    zone.UpdateInterval = def.UpdateInterval;
    zone.OffsetXTarget = def.OffsetXTarget;
    zone.OffsetXBase = def.OffsetXBase;
    zone.duration = def.duration;
    zone.isDontDestroy = def.isDontDestroy;
    if (def.boss.empty()) return;
    if (engine::GameObject* boss = ctx.map.ResolveObjectReference(def.boss))
        zone.tfBoss = boss;
    else
        engine::Log::Warning(ctx.def.file + ": camera zone '" + o.name() + "': boss: \"" + def.boss +
                             "\" names nothing that was built");
}

void AddCinema(engine::GameObject& o, const CinematicDef& def, MapBuildContext& ctx) {
    auto& cinema = o.AddComponent<CameraCinema>();
    // When this finds nothing, CameraCinema::Start searches the same object again.
    cinema.cinematics = o.GetComponent<engine::CameraCinematics>();
    // Without a named listener the cinema asks the current map's boss when it plays.
    if (def.boss.empty() || def.boss == Map::kBossReference) return;
    engine::GameObject* listener = ctx.map.ResolveObjectReference(def.boss);
    ICinema* cinemaListener = listener ? listener->GetComponent<ICinema>() : nullptr;
    // The handle is built from the interface and the component that carries it, hence the cast
    // across. A null listener casts to null, so an unresolved name and an object without ICinema
    // both end in the warning.
    if (const auto* owner = dynamic_cast<const engine::Component*>(cinemaListener))
        cinema.listener = engine::Handle<ICinema>(cinemaListener, *owner);
    else
        engine::Log::Warning(ctx.def.file + ": cinematic '" + o.name() + "': boss: \"" + def.boss +
                             "\" names nothing that hears cinematics");
}

}  // namespace

void InstallCameraMapHooks() {
    // Has to run before a map is built, or that map's zones and cinematics miss these components.
    MapBuildHooks::cameraOffsetZone = AddOffsetZone;
    MapBuildHooks::cinematic = AddCinema;
}

void ApplyMapCameraSettings(const MapDef& def, CameraManager* camera) {
    if (!camera) return;
    if (engine::Camera* cam = camera->cam.Get()) cam->orthographicSize = def.cameraSize;
    if (engine::CameraRig* rig = camera->rig.Get()) {
        // Written even when the map uses no boundary, so the previous map's setting does not
        // linger.
        rig->UseLeftBoundary = def.useLeftBoundary;
        rig->LeftBoundary = def.leftBoundary;
    }
}

}  // namespace slowshot
