#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/scene_context.h"
#include "level/map_def.h"
#include "level/map_loader.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace slowshot {

class Map;

/// What a placed-object builder gets: the map being built, its file, the parent to build under,
/// and the scene it is built into (null for a check or a test). The map builder hands the scene to
/// every scene component it built once they are all built.
struct MapBuildContext {
    Map& map;
    const MapDef& def;
    engine::Transform& parent;
    SceneRef scene;
};

/// A placed object's field that names another placed object ("characters[1]" -> "e2"). The
/// checks require the id to exist and, when `types` is not empty, to be of one of those types.
struct MapObjectReference {
    std::string field;
    std::string id;
    std::vector<std::string> types;
};

/// One kind of placed object ("enemy", "barrel", "boss.laser"): how to check its entry's own
/// fields and how to build it. Later kinds register themselves here, so a map file gains object
/// types and fields without the loader or the builder changing.
struct MapObjectType {
    std::string type;
    /// Appends what is wrong with the entry's type-specific fields (may be empty: no checks).
    std::function<void(const PlacedObjectDef& entry, std::string_view file, std::vector<MapProblem>& out)>
        validate;
    /// Builds the object under ctx.parent, placed at entry.position; returns it (or null when it
    /// could not be built, with a log line).
    std::function<engine::GameObject*(const PlacedObjectDef& entry, MapBuildContext& ctx)> build;
    /// Appends the ids the entry names (may be empty: it names none). Checked at load like every
    /// other reference of the map.
    std::function<void(const PlacedObjectDef& entry, std::vector<MapObjectReference>& out)> references;
    /// Runs once every placed object is built, so an object can hold the others it names (a
    /// barrel's victims, a mover's enemy) whatever their order in the file. May be empty.
    std::function<void(const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx)> link;
    /// What only a content check asks (levelcheck): that what the entry names exists in the shipped
    /// content, e.g. a weapon in the weapon catalogue. Appends problems; may be empty.
    std::function<void(const PlacedObjectDef& entry, std::vector<MapProblem>& out)> checkContent;
};

/// The reader a placed object's type reads its entry's own fields with: map files' wording, each
/// problem naming the field alone (the loader adds the file and the entry). TakeMapProblems moves
/// what it found into a validate's list; a build may read with one and ignore what it found.
engine::JsonReader MapEntryReader();

/// Warns through `r` of every field of a placed object's entry `raw` that is neither common to all
/// of them ("type", "id", "position") nor one of `own`.
void WarnUnknownObjectFields(engine::JsonReader& r, const engine::JsonValue& raw,
                             std::initializer_list<std::string_view> own);
/// The same, appending the warnings to `out`.
void WarnUnknownObjectFields(const engine::JsonValue& raw, std::initializer_list<std::string_view> own,
                             std::vector<MapProblem>& out);

/// The process-wide registry of placed-object types.
class MapObjectTypes {
public:
    /// Adds or replaces the type named `type.type`.
    static void Register(MapObjectType type);
    /// The type, or null when none is registered under that name. Valid until that type is registered
    /// again or removed.
    static const MapObjectType* Find(std::string_view type);
    static void Unregister(std::string_view type);
    /// Names of every registered type, sorted.
    static std::vector<std::string> Names();
};

}  // namespace slowshot
