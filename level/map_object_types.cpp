/*
 * Maps a placed object's type name to the functions that check, build and link it, in one table
 * shared by the whole process. The table is created on first use with "marker" already in it, so a
 * registration run from another file's static initialiser finds it ready. Nothing here takes a
 * lock, so registration must be over before another thread looks types up.
 */
#include "level/map_object_types.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace slowshot {
namespace {

using Registry = std::map<std::string, MapObjectType, std::less<>>;

// "marker": an empty named point (camera stops, spawn points, references).
MapObjectType MarkerType() {
    MapObjectType t;
    t.type = "marker";
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) {
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        // The position is local to ctx.parent, with z at 0.
        o.transform().SetLocalPosition(engine::Vec3{entry.position, 0.0f});
        return &o;
    };
    return t;
}

Registry& Types() {
    static Registry registry = [] {
        Registry r;
        MapObjectType marker = MarkerType();
        r.emplace(marker.type, std::move(marker));
        return r;
    }();
    return registry;
}

}  // namespace

engine::JsonReader MapEntryReader() { return engine::JsonReader("", kMapFileWording); }

void WarnUnknownObjectFields(engine::JsonReader& r, const engine::JsonValue& raw,
                             std::initializer_list<std::string_view> own) {
    static constexpr std::string_view kCommon[] = {"type", "id", "position"};
    r.UnknownFields(raw, "", own, kCommon);
}

void WarnUnknownObjectFields(const engine::JsonValue& raw, std::initializer_list<std::string_view> own,
                             std::vector<MapProblem>& out) {
    engine::JsonReader r = MapEntryReader();
    WarnUnknownObjectFields(r, raw, own);
    TakeMapProblems(r, out);
}

void MapObjectTypes::Register(MapObjectType type) {
    std::string name = type.type;
    // Registering a name again assigns over its entry, so the built-in "marker" can be replaced
    // too.
    Types()[std::move(name)] = std::move(type);
}

const MapObjectType* MapObjectTypes::Find(std::string_view type) {
    const Registry& r = Types();
    auto it = r.find(type);
    return it == r.end() ? nullptr : &it->second;
}

void MapObjectTypes::Unregister(std::string_view type) {
    Registry& r = Types();
    // Looked up first because erase by key would need a std::string; an unknown name is ignored.
    if (auto it = r.find(type); it != r.end()) r.erase(it);
}

std::vector<std::string> MapObjectTypes::Names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : Types()) out.push_back(name);
    return out;
}

}  // namespace slowshot
