#pragma once

#include <functional>

#include "common/scene_context.h"
#include "level/map_def.h"
#include "level/map_object_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace slowshot {

class Map;

/// Hooks that attach behaviour to the camera objects of a map. The camera side sets them (it
/// owns CameraOffsetCustom and CameraCinema); without a hook the object is built with its box
/// gizmo only. Each hook gets the object already named, placed and sized by the builder.
struct MapBuildHooks {
    static inline std::function<void(engine::GameObject& zone, const CameraOffsetZoneDef& def,
                                     MapBuildContext& ctx)>
        cameraOffsetZone;
    static inline std::function<void(engine::GameObject& zone, const CinematicDef& def, MapBuildContext& ctx)>
        cinematic;
};

/// Builds the scene objects of a map under `parent` (the active scene's root when null) and
/// returns its Map, not yet initialised (the level registry calls Map::Init with its speed).
///
/// The map object "Map_<id>" holds, in this order: "Paths" (one object per segment with its
/// PathCurve and PathFollow), "Ground" (colliders with their pictures, tag "Ground"), "Objects"
/// (placed objects, built by their registered type; an unknown type is skipped with a warning
/// naming file and object), "Nodes", "CheckPoints" (each with its "Revise" marker),
/// "ListenerTriggers", "TriggerBoxes", "CameraZones" (a gizmo; the hook adds the behaviour) and
/// "Cinematics" (a trigger box and an engine::CameraCinematics with the stops, targets resolved;
/// the hook adds the behaviour). Trigger boxes are sensors on layer "Node_Map". Trigger actions
/// are bound to MapActions; the boss is the first UpdateMonoBeha of the placed object the
/// header names.
///
/// `def` must have passed the loader (LoadMapDef / ParseMapDef); a fresh build is needed for each
/// attempt (maps are not copied).
/// Every part built belongs to `scene` (GiveScene); null builds a map for a check or a test.
Map& BuildMap(const MapDef& def, const SceneRef& scene = nullptr, engine::Transform* parent = nullptr);

}  // namespace slowshot
