#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/path/end_of_path_instruction.h"
#include "level/player_state_params.h"

namespace slowshot {

// The plain parsed form of one map file (assets/Maps/<Mode>/Chapter<N>/Map_<id>.json). Every
// field carries its default; the loader fills and validates it once, the builder turns it into
// scene objects. Positions are in map units (the map object's local space); sizes are full width
// and height. docs/map-format.md describes the file.

/// One ridden path: a chain of cubic Bezier pieces. Points run anchor, control, control, anchor,
/// ... (3n + 1 of them, n >= 1); z orders drawing.
struct PathSegmentDef {
    std::string name;  ///< "Path_<index>" when the file gives none
    std::vector<engine::Vec3> points;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
};

/// A path node: a trigger box that gives the player its orders as the player passes.
struct NodeDef {
    std::string name;
    engine::Vec2 position;
    engine::Vec2 size{0.5f, 4.0f};
    PlayerStateParams stateParams;
    /// Takes part in the node sequence under `nodeId`.
    bool followNodeId = false;
    int32_t nodeId = 0;
    /// Restarts the sequence at this node.
    bool resetFollowNode = false;
    /// Authored; nothing reads them.
    int32_t idPoint = 0;
    int32_t path = -1;
};

/// A checkpoint: a flag with its trigger box and a revive point.
struct CheckPointDef {
    std::string name;
    /// 1, 2, ... in route order.
    int32_t id = 0;
    engine::Vec2 position;
    engine::Vec2 size{0.5f, 4.0f};
    /// Where the player stands after a revive here (the tfRevive marker); the flag's own position
    /// when the file gives none.
    engine::Vec2 revivePoint;
    bool hasRevivePoint = false;
    /// The segment the revive point is projected on; -1: the segment nearest the revive point.
    int32_t segment = -1;
};

/// A trigger box that raises its actions when anything it can touch enters, optionally in a
/// sequence of its own (ids and resets as for nodes).
struct ListenerTriggerDef {
    std::string name;
    engine::Vec2 position;
    engine::Vec2 size{1.0f, 4.0f};
    int32_t id = 0;
    bool followId = false;
    bool resetId = false;
    /// Named actions, "verb" or "verb:argument" ("camera.cinema:Boss", "enemy.move:e3").
    std::vector<std::string> actions;
};

/// A trigger box that raises its actions when an object with tag `tag` enters.
struct TriggerBoxDef {
    std::string name;
    engine::Vec2 position;
    engine::Vec2 size{1.0f, 4.0f};
    std::string tag = "Player";
    std::vector<std::string> actions;
};

/// A camera framing zone: inside it the rig's horizontal offset eases to OffsetXTarget, outside
/// back to OffsetXBase; it may add a boss as a second follow target.
struct CameraOffsetZoneDef {
    std::string name;
    engine::Vec2 position;
    engine::Vec2 size{4.0f, 10.0f};
    float OffsetXTarget = 0.0f;
    float OffsetXBase = 0.0f;
    /// Seconds of the offset change.
    float duration = 2.0f;
    /// Seconds between target tests.
    float UpdateInterval = 0.1f;
    /// Id of the placed object to add as a follow target (tfBoss); "boss" is the map's boss;
    /// empty: none.
    std::string boss;
    bool isDontDestroy = false;
};

/// One stop of a camera cinematic.
struct CinematicStopDef {
    /// Where the camera flies, map units, unless `target` names a placed object to look at.
    engine::Vec2 point;
    std::string target;
    float easeInDuration = 1.0f;  ///< seconds
    float holdDuration = 1.0f;    ///< seconds
    float zoom = 0.0f;            ///< orthographic size at the stop; 0 keeps the current one
};

/// A camera cinematic that plays when the player walks into its box.
struct CinematicDef {
    std::string name;
    engine::Vec2 position;
    engine::Vec2 size{1.0f, 10.0f};
    std::vector<CinematicStopDef> stops;
    /// Seconds to fly back to following.
    float endDuration = 1.0f;
    /// Id of the placed object that hears the milestones (the boss's ICinema); "boss" is the
    /// map's boss; empty: the map's boss when there is one.
    std::string boss;
};

/// Solid ground: a filled polygon or an open edge chain.
struct GroundDef {
    enum class Kind { Polygon, Edge };
    std::string name;
    Kind kind = Kind::Polygon;
    std::vector<engine::Vec2> points;
    engine::Color color{70, 84, 60, 255};
    float friction = 0.4f;
};

/// An object of a later kind (enemy, prop, hostage, trap, boss), kept as its raw JSON entry; the
/// builder hands it to the builder registered for its type.
struct PlacedObjectDef {
    std::string type;
    /// Unique within the map; actions and references name it. Numbers in the file read as text.
    std::string id;
    engine::Vec2 position;
    /// The whole entry as written, type-specific fields included.
    engine::JsonValue raw;
};

struct MapDef {
    /// Where it was read from ("Maps/Normal/Chapter1/Map_1"); messages name it.
    std::string file;

    // Header.
    int32_t id = 0;
    bool isBossMap = false;
    /// Id of the placed object that is the level's boss; empty: none.
    std::string boss;
    /// Hostages in the level.
    int32_t hostageCount = 0;
    /// The camera's orthographic size (half the visible height), world units.
    float cameraSize = 5.0f;
    /// The rig's numeric left boundary.
    bool useLeftBoundary = false;
    float leftBoundary = 0.0f;

    std::vector<PathSegmentDef> segments;
    std::vector<NodeDef> nodes;
    std::vector<CheckPointDef> checkPoints;
    std::vector<ListenerTriggerDef> listenerTriggers;
    std::vector<TriggerBoxDef> triggerBoxes;
    std::vector<CameraOffsetZoneDef> cameraOffsetZones;
    std::vector<CinematicDef> cinematics;
    std::vector<GroundDef> ground;
    std::vector<PlacedObjectDef> objects;

    /// The revive point of a checkpoint (its own position when none was given).
    static engine::Vec2 RevivePoint(const CheckPointDef& c) {
        return c.hasRevivePoint ? c.revivePoint : c.position;
    }
};

}  // namespace slowshot
