#include "level/map_loader.h"

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace slowshot {
namespace {

using json = nlohmann::json;

// Reads typed fields out of JSON objects; every mismatch becomes a problem naming file, object
// and field, and the field keeps its default. Map problems keep object and field apart and come in
// two severities, so this is not the engine's JsonReader; it shares the engine's lookups and
// number checks.
class Reader {
public:
    Reader(std::string file, std::vector<MapProblem>& out) : file_(std::move(file)), out_(out) {}

    const std::string& file() const { return file_; }

    void Error(const std::string& object, const std::string& field, std::string message) {
        out_.push_back({MapProblem::Severity::Error, file_, object, field, std::move(message)});
    }
    void Warn(const std::string& object, const std::string& field, std::string message) {
        out_.push_back({MapProblem::Severity::Warning, file_, object, field, std::move(message)});
    }

    void Known(const json& o, std::initializer_list<const char*> keys, const std::string& object) {
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Warn(object, key, "unknown field, ignored");
        }
    }

    void Bool(const json& o, const char* key, bool& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_boolean()) return Error(object, key, "must be true or false");
        out = v->get<bool>();
    }

    void Int(const json& o, const char* key, int32_t& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_number_integer()) return Error(object, key, "must be a whole number");
        const auto n = engine::JsonToInt32(*v);
        if (!n) return Error(object, key, "is out of range");
        out = *n;
    }

    void Float(const json& o, const char* key, float& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        const auto f = engine::JsonToFloat(*v);
        if (!f) return Error(object, key, "must be a finite number");
        out = *f;
    }

    void String(const json& o, const char* key, std::string& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_string()) return Error(object, key, "must be text");
        out = v->get<std::string>();
    }

    void Vec2(const json& o, const char* key, engine::Vec2& out, const std::string& object,
              bool* present = nullptr) {
        const json* v = Find(o, key);
        if (!v) return;
        engine::Vec3 p;
        if (!Point(*v, p, false)) return Error(object, key, "must be [x, y] with finite numbers");
        out = p.xy();
        if (present) *present = true;
    }

    void Points(const json& o, const char* key, std::vector<engine::Vec3>& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_array()) return Error(object, key, "must be a list of [x, y] points");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            engine::Vec3 p;
            if (!Point((*v)[i], p, true)) {
                out.clear();
                return Error(object, std::string(key) + "[" + std::to_string(i) + "]",
                             "must be [x, y] or [x, y, z] with finite numbers");
            }
            out.push_back(p);
        }
    }

    void Points2(const json& o, const char* key, std::vector<engine::Vec2>& out, const std::string& object) {
        std::vector<engine::Vec3> points;
        Points(o, key, points, object);
        out.clear();
        for (const auto& p : points) out.push_back(p.xy());
    }

    void Strings(const json& o, const char* key, std::vector<std::string>& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_array()) return Error(object, key, "must be a list of texts");
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string())
                return Error(object, std::string(key) + "[" + std::to_string(i) + "]", "must be text");
            out.push_back((*v)[i].get<std::string>());
        }
    }

    void Color(const json& o, const char* key, engine::Color& out, const std::string& object) {
        const json* v = Find(o, key);
        if (!v) return;
        if (!v->is_array() || (v->size() != 3 && v->size() != 4))
            return Error(object, key, "must be [r, g, b] or [r, g, b, a], each 0 to 255");
        uint8_t c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255)
                return Error(object, key, "must be [r, g, b] or [r, g, b, a], each 0 to 255");
            c[i] = static_cast<uint8_t>(e.get<int64_t>());
        }
        out = engine::Color{c[0], c[1], c[2], c[3]};
    }

    // A list section of the file: null when absent, reported when not a list.
    const json* Section(const json& root, const char* key) {
        const json* v = Find(root, key);
        if (v && !v->is_array()) {
            Error(key, "", "must be a list");
            return nullptr;
        }
        return v;
    }

    static const json* Find(const json& o, const char* key) { return engine::JsonReader::Optional(o, key); }

private:
    static bool Point(const json& v, engine::Vec3& out, bool allowZ) {
        if (!v.is_array() || v.size() < 2 || v.size() > (allowZ ? 3u : 2u)) return false;
        float c[3] = {0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i) {
            const auto f = engine::JsonToFloat(v[i]);
            if (!f) return false;
            c[i] = *f;
        }
        out = engine::Vec3{c[0], c[1], c[2]};
        return true;
    }

    std::string file_;
    std::vector<MapProblem>& out_;
};

// The name first, so every later message can carry it.
std::string ReadName(Reader& r, const json& o, const char* section, size_t index, std::string& name) {
    r.String(o, "name", name, MapObjectLabel(section, index, ""));
    return MapObjectLabel(section, index, name);
}

bool IsObject(Reader& r, const json& v, const char* section, size_t index) {
    if (v.is_object()) return true;
    r.Error(MapObjectLabel(section, index, ""), "", "must be an object");
    return false;
}

void ReadEndInstruction(Reader& r, const json& o, engine::EndOfPathInstruction& out,
                        const std::string& object) {
    const json* v = Reader::Find(o, "endOfPathInstruction");
    if (!v) return;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "Loop") return void(out = engine::EndOfPathInstruction::Loop);
        if (s == "Reverse") return void(out = engine::EndOfPathInstruction::Reverse);
        if (s == "Stop") return void(out = engine::EndOfPathInstruction::Stop);
    } else if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() <= 2) {
        return void(out = static_cast<engine::EndOfPathInstruction>(v->get<int64_t>()));
    }
    r.Error(object, "endOfPathInstruction", "must be \"Loop\", \"Reverse\" or \"Stop\" (0, 1, 2)");
}

void ReadStateParams(Reader& r, const json& node, PlayerStateParams& p, const std::string& object) {
    const json* v = Reader::Find(node, "stateParams");
    if (!v) return;
    const std::string where = object + " stateParams";
    if (!v->is_object()) return r.Error(object, "stateParams", "must be an object");
    r.Known(*v,
            {"complete", "changeState", "state", "trackState", "loopState", "flip", "slow", "enableGunLine",
             "skipEvent"},
            where);
    r.Bool(*v, "complete", p.complete, where);
    r.Bool(*v, "changeState", p.changeState, where);
    if (const json* s = Reader::Find(*v, "state")) {
        if (s->is_string()) {
            if (auto state = PlayerEStateFromName(s->get<std::string>()))
                p.state = *state;
            else
                r.Error(where, "state", "\"" + s->get<std::string>() + "\" is not a player animation state");
        } else if (const auto n = engine::JsonToInt32(*s); n && IsPlayerEState(*n)) {
            p.state = static_cast<PlayerEState>(*n);
        } else {
            r.Error(where, "state", "must name a player animation state (\"Run\") or give its number");
        }
    }
    r.Int(*v, "trackState", p.trackState, where);
    r.Bool(*v, "loopState", p.loopState, where);
    r.Bool(*v, "flip", p.flip, where);
    r.Bool(*v, "slow", p.slow, where);
    r.Bool(*v, "enableGunLine", p.enableGunLine, where);
    r.Bool(*v, "skipEvent", p.skipEvent, where);
}

void ReadHeader(Reader& r, const json& root, MapDef& def) {
    const std::string h = "header";
    r.Int(root, "id", def.id, h);
    r.Bool(root, "isBossMap", def.isBossMap, h);
    r.String(root, "boss", def.boss, h);
    r.Int(root, "conTinNum", def.hostageCount, h);
    if (const json* cam = Reader::Find(root, "camera")) {
        if (!cam->is_object()) return r.Error(h, "camera", "must be an object");
        r.Known(*cam, {"size", "useLeftBoundary", "leftBoundary"}, "camera");
        r.Float(*cam, "size", def.cameraSize, "camera");
        r.Bool(*cam, "useLeftBoundary", def.useLeftBoundary, "camera");
        r.Float(*cam, "leftBoundary", def.leftBoundary, "camera");
    }
}

void ReadSegments(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "segments");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "segments", i)) continue;
        PathSegmentDef s;
        const std::string label = ReadName(r, o, "segments", i, s.name);
        if (s.name.empty()) s.name = "Path_" + std::to_string(i + 1);
        r.Known(o, {"name", "points", "endOfPathInstruction"}, label);
        r.Points(o, "points", s.points, label);
        ReadEndInstruction(r, o, s.endOfPathInstruction, label);
        def.segments.push_back(std::move(s));
    }
}

void ReadNodes(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "nodes");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "nodes", i)) continue;
        NodeDef n;
        const std::string label = ReadName(r, o, "nodes", i, n.name);
        r.Known(o,
                {"name", "position", "size", "stateParams", "followNodeId", "nodeId", "resetFollowNode",
                 "idPoint", "path"},
                label);
        r.Vec2(o, "position", n.position, label);
        r.Vec2(o, "size", n.size, label);
        ReadStateParams(r, o, n.stateParams, label);
        r.Bool(o, "followNodeId", n.followNodeId, label);
        r.Int(o, "nodeId", n.nodeId, label);
        r.Bool(o, "resetFollowNode", n.resetFollowNode, label);
        r.Int(o, "idPoint", n.idPoint, label);
        r.Int(o, "path", n.path, label);
        def.nodes.push_back(std::move(n));
    }
}

void ReadCheckPoints(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "checkPoints");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "checkPoints", i)) continue;
        CheckPointDef c;
        const std::string label = ReadName(r, o, "checkPoints", i, c.name);
        r.Known(o, {"name", "id", "position", "size", "revivePoint", "segment"}, label);
        r.Int(o, "id", c.id, label);
        r.Vec2(o, "position", c.position, label);
        r.Vec2(o, "size", c.size, label);
        r.Vec2(o, "revivePoint", c.revivePoint, label, &c.hasRevivePoint);
        r.Int(o, "segment", c.segment, label);
        def.checkPoints.push_back(std::move(c));
    }
}

void ReadListenerTriggers(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "listenerTriggers");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "listenerTriggers", i)) continue;
        ListenerTriggerDef t;
        const std::string label = ReadName(r, o, "listenerTriggers", i, t.name);
        r.Known(o, {"name", "position", "size", "id", "followId", "resetId", "actions"}, label);
        r.Vec2(o, "position", t.position, label);
        r.Vec2(o, "size", t.size, label);
        r.Int(o, "id", t.id, label);
        r.Bool(o, "followId", t.followId, label);
        r.Bool(o, "resetId", t.resetId, label);
        r.Strings(o, "actions", t.actions, label);
        def.listenerTriggers.push_back(std::move(t));
    }
}

void ReadTriggerBoxes(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "triggerBoxes");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "triggerBoxes", i)) continue;
        TriggerBoxDef t;
        const std::string label = ReadName(r, o, "triggerBoxes", i, t.name);
        r.Known(o, {"name", "position", "size", "tag", "actions"}, label);
        r.Vec2(o, "position", t.position, label);
        r.Vec2(o, "size", t.size, label);
        r.String(o, "tag", t.tag, label);
        r.Strings(o, "actions", t.actions, label);
        def.triggerBoxes.push_back(std::move(t));
    }
}

void ReadCameraOffsetZones(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "cameraOffsetZones");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "cameraOffsetZones", i)) continue;
        CameraOffsetZoneDef z;
        const std::string label = ReadName(r, o, "cameraOffsetZones", i, z.name);
        r.Known(o,
                {"name", "position", "size", "OffsetXTarget", "OffsetXBase", "duration", "UpdateInterval",
                 "boss", "isDontDestroy"},
                label);
        r.Vec2(o, "position", z.position, label);
        r.Vec2(o, "size", z.size, label);
        r.Float(o, "OffsetXTarget", z.OffsetXTarget, label);
        r.Float(o, "OffsetXBase", z.OffsetXBase, label);
        r.Float(o, "duration", z.duration, label);
        r.Float(o, "UpdateInterval", z.UpdateInterval, label);
        r.String(o, "boss", z.boss, label);
        r.Bool(o, "isDontDestroy", z.isDontDestroy, label);
        def.cameraOffsetZones.push_back(std::move(z));
    }
}

void ReadCinematics(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "cinematics");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "cinematics", i)) continue;
        CinematicDef c;
        const std::string label = ReadName(r, o, "cinematics", i, c.name);
        r.Known(o, {"name", "position", "size", "stops", "endDuration", "boss"}, label);
        r.Vec2(o, "position", c.position, label);
        r.Vec2(o, "size", c.size, label);
        r.Float(o, "endDuration", c.endDuration, label);
        r.String(o, "boss", c.boss, label);
        if (const json* stops = Reader::Find(o, "stops")) {
            if (!stops->is_array()) {
                r.Error(label, "stops", "must be a list");
            } else {
                for (size_t k = 0; k < stops->size(); ++k) {
                    const json& s = (*stops)[k];
                    const std::string stop = label + " stops[" + std::to_string(k) + "]";
                    if (!s.is_object()) {
                        r.Error(stop, "", "must be an object");
                        continue;
                    }
                    CinematicStopDef d;
                    r.Known(s, {"point", "target", "easeInDuration", "holdDuration", "zoom"}, stop);
                    r.Vec2(s, "point", d.point, stop);
                    r.String(s, "target", d.target, stop);
                    r.Float(s, "easeInDuration", d.easeInDuration, stop);
                    r.Float(s, "holdDuration", d.holdDuration, stop);
                    r.Float(s, "zoom", d.zoom, stop);
                    c.stops.push_back(std::move(d));
                }
            }
        }
        def.cinematics.push_back(std::move(c));
    }
}

void ReadGround(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "ground");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "ground", i)) continue;
        GroundDef g;
        const std::string label = ReadName(r, o, "ground", i, g.name);
        if (g.name.empty()) g.name = "Ground_" + std::to_string(i + 1);
        r.Known(o, {"name", "kind", "points", "color", "friction"}, label);
        std::string kind = "polygon";
        r.String(o, "kind", kind, label);
        if (kind == "polygon")
            g.kind = GroundDef::Kind::Polygon;
        else if (kind == "edge")
            g.kind = GroundDef::Kind::Edge;
        else
            r.Error(label, "kind", "must be \"polygon\" or \"edge\"");
        r.Points2(o, "points", g.points, label);
        r.Color(o, "color", g.color, label);
        r.Float(o, "friction", g.friction, label);
        def.ground.push_back(std::move(g));
    }
}

void ReadObjects(Reader& r, const json& root, MapDef& def) {
    const json* list = r.Section(root, "objects");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!IsObject(r, o, "objects", i)) continue;
        PlacedObjectDef p;
        std::string label = MapObjectLabel("objects", i, "");
        if (const json* id = Reader::Find(o, "id")) {
            if (id->is_string())
                p.id = id->get<std::string>();
            else if (id->is_number_integer())
                p.id = std::to_string(id->get<int64_t>());
            else
                r.Error(label, "id", "must be text or a whole number");
        }
        label = MapObjectLabel("objects", i, p.id);
        r.String(o, "type", p.type, label);
        r.Vec2(o, "position", p.position, label);
        p.raw = o;
        def.objects.push_back(std::move(p));
    }
}

}  // namespace

std::string MapProblem::ToString() const {
    std::string s = file;
    for (const std::string* part : {&object, &field})
        if (!part->empty()) s += (s.empty() ? "" : ": ") + *part;
    return s + (s.empty() ? "" : ": ") + message;
}

engine::LoadResult<MapDef> ParseMapDef(std::string_view text, std::string_view file,
                                       std::vector<MapProblem>* problems) {
    std::vector<MapProblem> found;
    Reader r(std::string(file), found);
    MapDef def;
    def.file = file;

    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        r.Error("", "", "not valid JSON");
    } else if (!root.is_object()) {
        r.Error("", "", "must hold one JSON object");
    } else {
        r.Known(
            root,
            {"format", "id", "isBossMap", "boss", "conTinNum", "camera", "segments", "nodes", "checkPoints",
             "listenerTriggers", "triggerBoxes", "cameraOffsetZones", "cinematics", "ground", "objects"},
            "header");
        int32_t format = 1;
        r.Int(root, "format", format, "header");
        if (format != 1)
            r.Error("header", "format", "format " + std::to_string(format) + " is not known (1 is)");
        ReadHeader(r, root, def);
        ReadSegments(r, root, def);
        ReadNodes(r, root, def);
        ReadCheckPoints(r, root, def);
        ReadListenerTriggers(r, root, def);
        ReadTriggerBoxes(r, root, def);
        ReadCameraOffsetZones(r, root, def);
        ReadCinematics(r, root, def);
        ReadGround(r, root, def);
        ReadObjects(r, root, def);
        // Semantic checks only on what parsed cleanly: a field already reported would report twice.
        bool parsedClean = true;
        for (const auto& p : found) parsedClean = parsedClean && p.severity != MapProblem::Severity::Error;
        if (parsedClean)
            for (MapProblem& p : ValidateMapDef(def)) found.push_back(std::move(p));
    }

    std::string errors;
    for (const MapProblem& p : found) {
        if (p.severity == MapProblem::Severity::Error) {
            errors += (errors.empty() ? "" : "\n") + p.ToString();
        } else if (!problems) {
            engine::Log::Warning(p.ToString());
        }
    }
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    if (!errors.empty()) return engine::LoadResult<MapDef>::Fail(std::move(errors));
    return engine::LoadResult<MapDef>::Ok(std::move(def));
}

engine::LoadResult<MapDef> LoadMapDef(std::string_view assetPath) {
    engine::LoadResult<std::string> text = engine::Assets::ReadText(assetPath, ".json");
    if (!text.ok()) return engine::LoadResult<MapDef>::Fail(text.error);
    return ParseMapDef(*text.value, std::string(assetPath) + ".json");
}

}  // namespace slowshot
