/*
 * Turns a map definition into a tree of game objects below one root, with a child object for each
 * section of the definition. BuildMap runs the sections in an order that matters: nodes refer to
 * followers made with the segments, and cinematics refer to placed objects and the boss. Entries
 * that cannot be built are logged and the rest of the map is still made. Trigger actions are only
 * attached here; their verbs are looked up when the event fires. The map returned has not been
 * initialised, so Map::Init has to follow before it can be ridden.
 */
#include "level/map_builder.h"

#include <string>

#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/camera/camera_cinematics.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "level/check_point.h"
#include "level/listener_trigger.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_ground.h"
#include "level/node_map.h"
#include "level/path_curve.h"
#include "level/path_follow.h"
#include "level/trigger_box.h"

namespace slowshot {
namespace {

// A name that is not in the table gives layer 0.
int LayerIndex(std::string_view name) {
    for (const LayerEntry& e : kLayerTable)
        if (name == e.name) return e.index;
    return 0;
}

// Names an entry in log messages, counting from 0: section "segments", index 2 and name "Hill"
// give "segments[2] 'Hill'".
std::string Label(const char* section, size_t index, const std::string& name) {
    std::string label = std::string(section) + "[" + std::to_string(index) + "]";
    if (!name.empty()) label += " '" + name + "'";
    return label;
}

// Generated names count from 1, unlike Label: index 0 with the prefix "Path_" gives "Path_1".
std::string NameOr(const std::string& name, const char* prefix, size_t index) {
    return name.empty() ? std::string(prefix) + std::to_string(index + 1) : name;
}

// The position is local to `parent`, with z at 0.
engine::GameObject& Child(engine::Transform& parent, std::string name, engine::Vec2 position = {}) {
    engine::GameObject& o = engine::GameObject::Create(std::move(name), &parent);
    o.transform().SetLocalPosition(engine::Vec3{position, 0.0f});
    return o;
}

// A trigger box on the map's trigger layer.
engine::GameObject& TriggerObject(engine::Transform& parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 size) {
    engine::GameObject& o = Child(parent, std::move(name), position);
    o.SetLayer(LayerIndex(StrLayer::Node_Map));
    o.AddComponent<engine::BoxCollider2D>(size).SetIsTrigger(true);
    return o;
}

// Each listener owns copies of its action and source, because the definition may be gone when the
// event fires. The map is held by handle, so an event that outlives it does nothing.
void BindActions(Multicast<>& event, Map& map, const std::vector<std::string>& actions,
                 const std::string& source) {
    engine::Handle<Map> handle(&map);
    for (const std::string& action : actions)
        event.Add([handle, action, source] {
            if (Map* m = handle.Get()) MapActions::Invoke(*m, action, source);
        });
}

void BuildSegments(const MapDef& def, Map& map, engine::Transform& root) {
    engine::GameObject& paths = Child(root, "Paths");
    for (size_t i = 0; i < def.segments.size(); ++i) {
        const PathSegmentDef& s = def.segments[i];
        engine::GameObject& o = Child(paths.transform(), NameOr(s.name, "Path_", i));
        PathCurve& curve = o.AddComponent<PathCurve>();
        std::string why;
        if (auto path = engine::BezierPath::FromPoints(s.points, false, &why))
            curve.SetPath(std::move(*path));
        else
            // Left as a path of length 0, which Map::Init refuses.
            engine::Log::Error(def.file + ": " + Label("segments", i, s.name) + ": points: " + why);
        // Added even when the path could not be built, so pathFollows keeps one entry per segment
        // in file order. Node path indices and the segment numbers of checkpoints count on that
        // match.
        PathFollow& follow = o.AddComponent<PathFollow>();
        follow.pathCurve = &curve;
        follow.endOfPathInstruction = s.endOfPathInstruction;
        map.pathFollows.emplace_back(&follow);
    }
}

void BuildGround(const MapDef& def, engine::Transform& root) {
    engine::GameObject& ground = Child(root, "Ground");
    for (size_t i = 0; i < def.ground.size(); ++i) {
        const GroundDef& g = def.ground[i];
        engine::GameObject& o = Child(ground.transform(), NameOr(g.name, "Ground_", i));
        o.SetTag(StrTag::Ground);
        engine::Collider2D* collider = nullptr;
        // Both kinds are kept through the base pointer so that friction is set in one place. A
        // polygon is also drawn filled, while an edge stays a line.
        if (g.kind == GroundDef::Kind::Polygon)
            collider = &o.AddComponent<engine::PolygonCollider2D>(g.points);
        else
            collider = &o.AddComponent<engine::EdgeCollider2D>(g.points);
        collider->SetFriction(g.friction);
        MapGround& picture = o.AddComponent<MapGround>();
        picture.points = g.points;
        picture.filled = g.kind == GroundDef::Kind::Polygon;
        picture.color = g.color;
    }
}

void BuildObjects(const MapDef& def, Map& map, engine::Transform& root, const SceneRef& scene) {
    engine::GameObject& objects = Child(root, "Objects");
    // Every builder and link step gets this same context, in which the "Objects" child is the
    // parent transform.
    MapBuildContext ctx{map, def, objects.transform(), scene};
    for (size_t i = 0; i < def.objects.size(); ++i) {
        const PlacedObjectDef& entry = def.objects[i];
        const std::string label = Label("objects", i, entry.id);
        const MapObjectType* type = MapObjectTypes::Find(entry.type);
        if (!type || !type->build) {
            engine::Log::Warning(def.file + ": " + label + ": type: unknown object type \"" + entry.type +
                                 "\"; the object is skipped");
            continue;
        }
        // When the builder returns null the id is not recorded, so later links, the boss lookup
        // and cinematic targets do not find the object.
        if (engine::GameObject* built = type->build(entry, ctx))
            map.AddPlacedObject(entry.id, *built);
        else
            engine::Log::Warning(def.file + ": " + label + ": the \"" + entry.type +
                                 "\" object was not built");
    }
    // Links run after every build, so an object may name ones placed after it in the file.
    for (const PlacedObjectDef& entry : def.objects) {
        const MapObjectType* type = MapObjectTypes::Find(entry.type);
        // Entries that were skipped or not built give null here and are passed over without a
        // second warning.
        engine::GameObject* built = map.FindPlacedObject(entry.id);
        if (type && type->link && built) type->link(entry, *built, ctx);
    }
    // The boss needs both a built object and an UpdateMonoBeha on it. If either is absent the
    // map's boss stays null, and Map::OnTweenPathComplete then treats the end of the route as on
    // an ordinary map.
    if (def.boss.empty()) return;
    engine::GameObject* boss = map.FindPlacedObject(def.boss);
    UpdateMonoBeha* behaviour = boss ? boss->GetComponent<UpdateMonoBeha>() : nullptr;
    if (behaviour)
        map.SetBoss(engine::Handle<UpdateMonoBeha>(behaviour));
    else
        engine::Log::Warning(def.file + ": header: boss: \"" + def.boss + "\" was not built as a boss");
}

void BuildNodes(const MapDef& def, Map& map, engine::Transform& root) {
    engine::GameObject& nodes = Child(root, "Nodes");
    for (size_t i = 0; i < def.nodes.size(); ++i) {
        const NodeDef& n = def.nodes[i];
        engine::GameObject& o =
            TriggerObject(nodes.transform(), NameOr(n.name, "Node_", i), n.position, n.size);
        NodeMap& node = o.AddComponent<NodeMap>();
        node.stateParams = n.stateParams;
        node.followNodeId = n.followNodeId;
        node.nodeId = n.nodeId;
        node.resetFollowNode = n.resetFollowNode;
        node.idPoint = n.idPoint;
        // An index outside the segment list leaves node.path at its default. The followers must
        // already exist, so BuildSegments has to run before this.
        if (n.path >= 0 && n.path < static_cast<int>(map.pathFollows.size()))
            node.path = map.pathFollows[static_cast<size_t>(n.path)];
    }
}

void BuildCheckPoints(const MapDef& def, engine::Transform& root) {
    engine::GameObject& checkPoints = Child(root, "CheckPoints");
    for (size_t i = 0; i < def.checkPoints.size(); ++i) {
        const CheckPointDef& c = def.checkPoints[i];
        engine::GameObject& o =
            TriggerObject(checkPoints.transform(), NameOr(c.name, "CheckPoint_", i), c.position, c.size);
        CheckPoint& checkPoint = o.AddComponent<CheckPoint>();
        checkPoint.id = c.id;
        checkPoint.segment = c.segment;
        // The marker is a child of the checkpoint, so its position is stored as an offset: a
        // checkpoint at (10, 2) with its revive point at (12, 3) gets a marker at (2, 1).
        engine::GameObject& marker = Child(o.transform(), "Revise", MapDef::RevivePoint(c) - c.position);
        checkPoint.tfRevive = &marker;
    }
}

void BuildTriggers(const MapDef& def, Map& map, engine::Transform& root) {
    engine::GameObject& listeners = Child(root, "ListenerTriggers");
    for (size_t i = 0; i < def.listenerTriggers.size(); ++i) {
        const ListenerTriggerDef& t = def.listenerTriggers[i];
        // The final name goes into the label too, so the first unnamed trigger is reported as
        // "listenerTriggers[0] 'ListenerTrigger_1'".
        const std::string name = NameOr(t.name, "ListenerTrigger_", i);
        engine::GameObject& o = TriggerObject(listeners.transform(), name, t.position, t.size);
        ListenerTrigger& trigger = o.AddComponent<ListenerTrigger>();
        trigger.id = t.id;
        trigger.followId = t.followId;
        trigger.resetId = t.resetId;
        BindActions(trigger.triggerEvent, map, t.actions, Label("listenerTriggers", i, name));
    }
    engine::GameObject& boxes = Child(root, "TriggerBoxes");
    for (size_t i = 0; i < def.triggerBoxes.size(); ++i) {
        const TriggerBoxDef& t = def.triggerBoxes[i];
        const std::string name = NameOr(t.name, "TriggerBox_", i);
        engine::GameObject& o = TriggerObject(boxes.transform(), name, t.position, t.size);
        TriggerBox& box = o.AddComponent<TriggerBox>();
        box.Tag = t.tag;
        BindActions(box.triggerEvent, map, t.actions, Label("triggerBoxes", i, name));
    }
}

void BuildCamera(const MapDef& def, Map& map, engine::Transform& root, const SceneRef& scene) {
    // Unlike in BuildObjects, the parent transform handed to the hooks is the map's root.
    MapBuildContext ctx{map, def, root, scene};
    engine::GameObject& zones = Child(root, "CameraZones");
    for (size_t i = 0; i < def.cameraOffsetZones.size(); ++i) {
        const CameraOffsetZoneDef& z = def.cameraOffsetZones[i];
        engine::GameObject& o = Child(zones.transform(), NameOr(z.name, "CameraOffset_", i), z.position);
        MapZoneGizmo& gizmo = o.AddComponent<MapZoneGizmo>();
        gizmo.size = z.size;
        gizmo.label = "camera " + std::to_string(z.OffsetXTarget);
        // The hook is optional. Without one the zone object carries just its gizmo, and the rest
        // of the map builds as usual.
        if (MapBuildHooks::cameraOffsetZone) MapBuildHooks::cameraOffsetZone(o, z, ctx);
    }
    engine::GameObject& cinematics = Child(root, "Cinematics");
    for (size_t i = 0; i < def.cinematics.size(); ++i) {
        const CinematicDef& k = def.cinematics[i];
        engine::GameObject& o =
            TriggerObject(cinematics.transform(), NameOr(k.name, "Cinema_", i), k.position, k.size);
        auto& sequence = o.AddComponent<engine::CameraCinematics>();
        sequence.endDuration = k.endDuration;
        for (const CinematicStopDef& s : k.stops) {
            engine::CameraCinematics::Stop stop;
            // Stop points are authored relative to the map and stored here in world space. The
            // conversion happens once, so a root moved afterwards would leave the stops behind.
            stop.point = root.TransformPoint(s.point);
            // Resolved at build time, when the placed objects and the boss are already known. An
            // empty or unknown reference leaves the stop with its default target, and its point is
            // set in either case.
            if (engine::GameObject* target = map.ResolveObjectReference(s.target)) stop.target = target;
            stop.easeInDuration = s.easeInDuration;
            stop.holdDuration = s.holdDuration;
            stop.zoom = s.zoom;
            sequence.stops.push_back(stop);
        }
        MapZoneGizmo& gizmo = o.AddComponent<MapZoneGizmo>();
        gizmo.size = k.size;
        gizmo.color = engine::Color{240, 90, 160, 255};
        gizmo.label = "cinema " + o.name();
        // Called last for each cinematic, so the hook finds the trigger box, the stops and the
        // gizmo complete.
        if (MapBuildHooks::cinematic) MapBuildHooks::cinematic(o, k, ctx);
    }
}

}  // namespace

Map& BuildMap(const MapDef& def, const SceneRef& scene, engine::Transform* parent) {
    // The root exists before any section, because all of them hang their objects below its
    // transform.
    engine::GameObject& root = engine::GameObject::Create("Map_" + std::to_string(def.id), parent);
    Map& map = root.AddComponent<Map>();
    map.id = def.id;
    map.hostageCount = def.hostageCount;
    map.file = def.file;
    map.SetBossMap(def.isBossMap);

    engine::Transform& t = root.transform();
    BuildSegments(def, map, t);
    BuildGround(def, t);
    // Has to stay before BuildCamera, whose stops may name a placed object or the boss; run the
    // other way round, those references would resolve to null.
    BuildObjects(def, map, t, scene);
    BuildNodes(def, map, t);
    BuildCheckPoints(def, t);
    BuildTriggers(def, map, t);
    BuildCamera(def, map, t, scene);
    // Comes after all sections, when their objects already hang below the root. An empty scene
    // reference skips the step.
    if (scene) GiveScene(root, scene);
    return map;
}

}  // namespace slowshot
