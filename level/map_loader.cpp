/*
 * Turns the JSON text of a map into a MapDef and gathers what is wrong with it. ParseMapDef reads
 * the header, then the list sections through ForEachEntry, which passes the entry objects to a
 * reader that fills one definition and appends it to def. The readers share one JsonReader, which
 * collects problems under the label of the EntryScope open at that moment, so reading goes on
 * after a mistake and one run can report several. ValidateMapDef runs only after a read without
 * errors, and a single error from either step withholds the whole MapDef.
 */
#include "level/map_loader.h"

#include <initializer_list>
#include <string>

#include "engine/core/log.h"

namespace slowshot {
namespace {

using engine::JsonReader;
using Json = engine::JsonValue;

// Every field of a map file is optional and keeps its default; a field of the wrong kind is an
// error naming the entry (the reader's EntryScope) and the field, and keeps the default too.

void ReadVec2(JsonReader& r, const Json& o, const char* key, engine::Vec2& out, bool* present = nullptr) {
    // An absent key leaves out and present untouched. present turns true only after a valid point,
    // so a malformed revivePoint leaves hasRevivePoint false and MapDef::RevivePoint falls back to
    // the checkpoint's own position.
    const Json* v = o.Find(key);
    if (!v) return;
    const auto p = JsonReader::ToPoint(*v);
    if (!p) return void(r.Fail(key, "must be [x, y] with finite numbers"));
    out = p->xy();
    if (present) *present = true;
}

void ReadPoints(JsonReader& r, const Json& o, const char* key, std::vector<engine::Vec3>& out) {
    const Json* v = o.Find(key);
    if (!v) return;
    if (!v->IsArray()) return void(r.Fail(key, "must be a list of [x, y] points"));
    // The list is all or nothing: with four points of which the third is malformed, the two
    // already stored are cleared again, so no shortened curve or outline is left behind. A point
    // may have two or three numbers.
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
        const auto p = JsonReader::ToPoint((*v)[i], 2, 3);
        if (!p) {
            out.clear();
            return void(r.Fail(JsonReader::At(key, i), "must be [x, y] or [x, y, z] with finite numbers"));
        }
        out.push_back(*p);
    }
}

// Reuses ReadPoints, so a third number in a point is accepted and then dropped. out is cleared
// even when the key is absent.
void ReadPoints2(JsonReader& r, const Json& o, const char* key, std::vector<engine::Vec2>& out) {
    std::vector<engine::Vec3> points;
    ReadPoints(r, o, key, points);
    out.clear();
    for (const auto& p : points) out.push_back(p.xy());
}

void ReadStrings(JsonReader& r, const Json& o, const char* key, std::vector<std::string>& out) {
    const Json* v = o.Find(key);
    if (!v) return;
    if (!v->IsArray()) return void(r.Fail(key, "must be a list of texts"));
    // Appends to what out already holds. Texts before a bad entry stay in the list, but the
    // reported failure keeps the map from being returned.
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].IsString()) return void(r.Fail(JsonReader::At(key, i), "must be text"));
        out.push_back((*v)[i].AsString());
    }
}

void ReadColor(JsonReader& r, const Json& o, const char* key, engine::Color& out) {
    const Json* v = o.Find(key);
    if (!v) return;
    const auto c = JsonReader::ToColorBytes(*v);
    if (!c) return void(r.Fail(key, "must be [r, g, b] or [r, g, b, a], each 0 to 255"));
    out = *c;
}

// A list section of the file: null when absent, reported when not a list.
const Json* Section(JsonReader& r, const Json& root, const char* key) {
    const Json* v = root.Find(key);
    if (v && !v->IsArray()) {
        r.Add({JsonReader::Severity::Error, key, "", "must be a list"});
        return nullptr;
    }
    return v;
}

// The entry at `index` of a section as an object, or null (reported) when it is none.
const Json* EntryObject(JsonReader& r, const Json& v, const char* section, size_t index) {
    // The name has not been read yet, so the label carries just section and index, such as
    // nodes[3].
    JsonReader::EntryScope scope(r, MapObjectLabel(section, index, ""));
    return r.AsObject(v, "");
}

// The name first, so every later message can carry it: the entry's label.
std::string ReadName(JsonReader& r, const Json& o, const char* section, size_t index, std::string& name) {
    // This scope ends on return, before the caller opens its own with the returned label. A name
    // of the wrong kind is thus reported under the bare index, and name then keeps its empty
    // default.
    JsonReader::EntryScope scope(r, MapObjectLabel(section, index, ""));
    r.StringOr(o, "", "name", name);
    return MapObjectLabel(section, index, name);
}

void ReadEndInstruction(JsonReader& r, const Json& o, engine::EndOfPathInstruction& out) {
    const Json* v = o.Find("endOfPathInstruction");
    if (!v) return;
    if (v->IsString()) {
        const std::string& s = v->AsString();
        if (s == "Loop") return void(out = engine::EndOfPathInstruction::Loop);
        if (s == "Reverse") return void(out = engine::EndOfPathInstruction::Reverse);
        if (s == "Stop") return void(out = engine::EndOfPathInstruction::Stop);
    } else if (const auto n = v->ToInt64(); n && *n >= 0 && *n <= 2) {
        // The condition has limited the number to 0, 1 or 2, so the cast cannot produce a value
        // outside that range; 3 or -1 goes on to the failure below.
        return void(out = static_cast<engine::EndOfPathInstruction>(*n));
    }
    r.Fail("endOfPathInstruction", "must be \"Loop\", \"Reverse\" or \"Stop\" (0, 1, 2)");
}

void ReadStateParams(JsonReader& r, const Json& node, PlayerStateParams& p) {
    const Json* v = r.ObjectOr(node, "", "stateParams");
    if (!v) return;
    // Extends the label of the node being read, so a problem here is filed under "nodes[2] 'Jump'
    // stateParams". The caller's scope must therefore be open already.
    JsonReader::EntryScope scope(r, r.entry() + " stateParams");
    r.UnknownFields(*v, "",
                    {"complete", "changeState", "state", "trackState", "loopState", "flip", "slow",
                     "enableGunLine", "skipEvent"});
    r.BoolOr(*v, "", "complete", p.complete);
    r.BoolOr(*v, "", "changeState", p.changeState);
    // state takes a name or a number. Both are checked before p.state is written, since a cast
    // alone would accept a number that is no state; a rejected value leaves the default.
    if (const Json* s = v->Find("state")) {
        if (s->IsString()) {
            if (auto state = PlayerEStateFromName(s->AsString()))
                p.state = *state;
            else
                r.Fail("state", "\"" + s->AsString() + "\" is not a player animation state");
        } else if (const auto n = s->ToInt32(); n && IsPlayerEState(*n)) {
            p.state = static_cast<PlayerEState>(*n);
        } else {
            r.Fail("state", "must name a player animation state (\"Run\") or give its number");
        }
    }
    r.IntOr(*v, "", "trackState", p.trackState);
    r.BoolOr(*v, "", "loopState", p.loopState);
    r.BoolOr(*v, "", "flip", p.flip);
    r.BoolOr(*v, "", "slow", p.slow);
    r.BoolOr(*v, "", "enableGunLine", p.enableGunLine);
    r.BoolOr(*v, "", "skipEvent", p.skipEvent);
}

// Unknown root fields are not checked here but in ParseMapDef, because the root also holds the
// sections. The hostage count comes from the field conTinNum.
void ReadHeader(JsonReader& r, const Json& root, MapDef& def) {
    JsonReader::EntryScope scope(r, "header");
    r.IntOr(root, "", "id", def.id);
    r.BoolOr(root, "", "isBossMap", def.isBossMap);
    r.StringOr(root, "", "boss", def.boss);
    r.IntOr(root, "", "conTinNum", def.hostageCount);
    if (const Json* cam = r.ObjectOr(root, "", "camera")) {
        JsonReader::EntryScope camera(r, "camera");
        r.UnknownFields(*cam, "", {"size", "useLeftBoundary", "leftBoundary"});
        r.FloatOr(*cam, "", "size", def.cameraSize);
        r.BoolOr(*cam, "", "useLeftBoundary", def.useLeftBoundary);
        r.FloatOr(*cam, "", "leftBoundary", def.leftBoundary);
    }
}

// Calls `read(object, index)` for every entry of the list section `key` that is an object.
template <class Read>
void ForEachEntry(JsonReader& r, const Json& root, const char* key, Read&& read) {
    const Json* list = Section(r, root, key);
    if (!list) return;
    // i is the position in the file, even after entries that were skipped for not being objects,
    // so labels and generated names match the order in the file.
    for (size_t i = 0; i < list->size(); ++i)
        if (const Json* o = EntryObject(r, (*list)[i], key, i)) read(*o, i);
}

void ReadSegments(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "segments", [&](const Json& o, size_t i) {
        PathSegmentDef s;
        JsonReader::EntryScope scope(r, ReadName(r, o, "segments", i, s.name));
        // Set after ReadName has built the label, so problems of an unnamed first segment still
        // say segments[0], while its generated name counts from 1: Path_1.
        if (s.name.empty()) s.name = "Path_" + std::to_string(i + 1);
        r.UnknownFields(o, "", {"name", "points", "endOfPathInstruction"});
        ReadPoints(r, o, "points", s.points);
        ReadEndInstruction(r, o, s.endOfPathInstruction);
        def.segments.push_back(std::move(s));
    });
}

void ReadNodes(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "nodes", [&](const Json& o, size_t i) {
        NodeDef n;
        JsonReader::EntryScope scope(r, ReadName(r, o, "nodes", i, n.name));
        // This list must be kept in step with the reads below: a field that is read but not listed
        // would be flagged as unknown. Absent fields keep the defaults of NodeDef.
        r.UnknownFields(o, "",
                        {"name", "position", "size", "stateParams", "followNodeId", "nodeId",
                         "resetFollowNode", "idPoint", "path"});
        ReadVec2(r, o, "position", n.position);
        ReadVec2(r, o, "size", n.size);
        ReadStateParams(r, o, n.stateParams);
        r.BoolOr(o, "", "followNodeId", n.followNodeId);
        r.IntOr(o, "", "nodeId", n.nodeId);
        r.BoolOr(o, "", "resetFollowNode", n.resetFollowNode);
        r.IntOr(o, "", "idPoint", n.idPoint);
        r.IntOr(o, "", "path", n.path);
        def.nodes.push_back(std::move(n));
    });
}

void ReadCheckPoints(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "checkPoints", [&](const Json& o, size_t i) {
        CheckPointDef c;
        JsonReader::EntryScope scope(r, ReadName(r, o, "checkPoints", i, c.name));
        r.UnknownFields(o, "", {"name", "id", "position", "size", "revivePoint", "segment"});
        r.IntOr(o, "", "id", c.id);
        ReadVec2(r, o, "position", c.position);
        ReadVec2(r, o, "size", c.size);
        // The flag is set by the presence of a valid point and not by comparing with zero, so [0,
        // 0] counts as a given revive point.
        ReadVec2(r, o, "revivePoint", c.revivePoint, &c.hasRevivePoint);
        r.IntOr(o, "", "segment", c.segment);
        def.checkPoints.push_back(std::move(c));
    });
}

void ReadListenerTriggers(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "listenerTriggers", [&](const Json& o, size_t i) {
        ListenerTriggerDef t;
        JsonReader::EntryScope scope(r, ReadName(r, o, "listenerTriggers", i, t.name));
        r.UnknownFields(o, "", {"name", "position", "size", "id", "followId", "resetId", "actions"});
        ReadVec2(r, o, "position", t.position);
        ReadVec2(r, o, "size", t.size);
        r.IntOr(o, "", "id", t.id);
        r.BoolOr(o, "", "followId", t.followId);
        r.BoolOr(o, "", "resetId", t.resetId);
        // Actions are only checked to be texts here; their form is left to ValidateMapDef.
        ReadStrings(r, o, "actions", t.actions);
        def.listenerTriggers.push_back(std::move(t));
    });
}

void ReadTriggerBoxes(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "triggerBoxes", [&](const Json& o, size_t i) {
        TriggerBoxDef t;
        JsonReader::EntryScope scope(r, ReadName(r, o, "triggerBoxes", i, t.name));
        r.UnknownFields(o, "", {"name", "position", "size", "tag", "actions"});
        ReadVec2(r, o, "position", t.position);
        ReadVec2(r, o, "size", t.size);
        r.StringOr(o, "", "tag", t.tag);
        ReadStrings(r, o, "actions", t.actions);
        def.triggerBoxes.push_back(std::move(t));
    });
}

void ReadCameraOffsetZones(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "cameraOffsetZones", [&](const Json& o, size_t i) {
        CameraOffsetZoneDef z;
        JsonReader::EntryScope scope(r, ReadName(r, o, "cameraOffsetZones", i, z.name));
        r.UnknownFields(o, "",
                        {"name", "position", "size", "OffsetXTarget", "OffsetXBase", "duration",
                         "UpdateInterval", "boss", "isDontDestroy"});
        ReadVec2(r, o, "position", z.position);
        ReadVec2(r, o, "size", z.size);
        r.FloatOr(o, "", "OffsetXTarget", z.OffsetXTarget);
        r.FloatOr(o, "", "OffsetXBase", z.OffsetXBase);
        r.FloatOr(o, "", "duration", z.duration);
        r.FloatOr(o, "", "UpdateInterval", z.UpdateInterval);
        r.StringOr(o, "", "boss", z.boss);
        r.BoolOr(o, "", "isDontDestroy", z.isDontDestroy);
        def.cameraOffsetZones.push_back(std::move(z));
    });
}

void ReadCinematics(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "cinematics", [&](const Json& o, size_t i) {
        CinematicDef c;
        // Kept in a variable because the stops below build their own labels from it.
        const std::string label = ReadName(r, o, "cinematics", i, c.name);
        JsonReader::EntryScope scope(r, label);
        r.UnknownFields(o, "", {"name", "position", "size", "stops", "endDuration", "boss"});
        ReadVec2(r, o, "position", c.position);
        ReadVec2(r, o, "size", c.size);
        r.FloatOr(o, "", "endDuration", c.endDuration);
        r.StringOr(o, "", "boss", c.boss);
        if (const Json* stops = o.Find("stops")) {
            if (!stops->IsArray()) {
                r.Fail("stops", "must be a list");
            } else {
                for (size_t k = 0; k < stops->size(); ++k) {
                    // Lives for one pass of the loop and gives a label such as "cinematics[0]
                    // 'Intro' stops[2]".
                    JsonReader::EntryScope stop(r, label + " stops[" + std::to_string(k) + "]");
                    const Json* s = r.AsObject((*stops)[k], "");
                    if (!s) continue;
                    CinematicStopDef d;
                    r.UnknownFields(*s, "", {"point", "target", "easeInDuration", "holdDuration", "zoom"});
                    ReadVec2(r, *s, "point", d.point);
                    r.StringOr(*s, "", "target", d.target);
                    r.FloatOr(*s, "", "easeInDuration", d.easeInDuration);
                    r.FloatOr(*s, "", "holdDuration", d.holdDuration);
                    r.FloatOr(*s, "", "zoom", d.zoom);
                    c.stops.push_back(std::move(d));
                }
            }
        }
        def.cinematics.push_back(std::move(c));
    });
}

void ReadGround(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "ground", [&](const Json& o, size_t i) {
        GroundDef g;
        JsonReader::EntryScope scope(r, ReadName(r, o, "ground", i, g.name));
        if (g.name.empty()) g.name = "Ground_" + std::to_string(i + 1);
        r.UnknownFields(o, "", {"name", "kind", "points", "color", "friction"});
        // Starts as polygon so that an absent kind passes the comparison below. The match is
        // case-sensitive: "Polygon" is reported, and g.kind keeps its default.
        std::string kind = "polygon";
        r.StringOr(o, "", "kind", kind);
        if (kind == "polygon")
            g.kind = GroundDef::Kind::Polygon;
        else if (kind == "edge")
            g.kind = GroundDef::Kind::Edge;
        else
            r.Fail("kind", "must be \"polygon\" or \"edge\"");
        ReadPoints2(r, o, "points", g.points);
        ReadColor(r, o, "color", g.color);
        r.FloatOr(o, "", "friction", g.friction);
        def.ground.push_back(std::move(g));
    });
}

void ReadObjects(JsonReader& r, const Json& root, MapDef& def) {
    ForEachEntry(r, root, "objects", [&](const Json& o, size_t i) {
        PlacedObjectDef p;
        // The id is read before the scope opens because the label includes it, which is why the
        // failure is added with an explicit label instead of through Fail. A whole number becomes
        // its text, 3 giving "3"; one that does not fit 64 bits uses the dumped JSON text.
        if (const Json* id = o.Find("id")) {
            if (id->IsString())
                p.id = id->AsString();
            else if (id->IsInteger())
                p.id = id->ToInt64() ? std::to_string(*id->ToInt64()) : id->Dump();
            else
                r.Add({JsonReader::Severity::Error, MapObjectLabel("objects", i, ""), "id",
                       "must be text or a whole number"});
        }
        JsonReader::EntryScope scope(r, MapObjectLabel("objects", i, p.id));
        r.StringOr(o, "", "type", p.type);
        ReadVec2(r, o, "position", p.position);
        // Copies the whole entry, so the type's own fields outlive the parsed root. No
        // UnknownFields call is made here, because which fields are valid depends on the type.
        p.raw = o;
        def.objects.push_back(std::move(p));
    });
}

}  // namespace

// Empty parts are left out together with their separator: file "a.json", object "header", no field
// and message "is required" give "a.json: header: is required".
std::string MapProblem::ToString() const {
    std::string s = file;
    for (const std::string* part : {&object, &field})
        if (!part->empty()) s += (s.empty() ? "" : ": ") + *part;
    return s + (s.empty() ? "" : ": ") + message;
}

// A reader problem that is not an Error becomes a Warning. The values are given in the order
// MapProblem declares its members, so reordering those would mix up the texts.
void TakeMapProblems(const engine::JsonReader& r, std::vector<MapProblem>& out) {
    for (const engine::JsonReader::Problem& p : r.problems())
        out.push_back({p.severity == engine::JsonReader::Severity::Error ? MapProblem::Severity::Error
                                                                         : MapProblem::Severity::Warning,
                       r.file(), p.entry, p.field, p.message});
}

engine::LoadResult<MapDef> ParseMapDef(std::string_view text, std::string_view file,
                                       std::vector<MapProblem>* problems) {
    JsonReader r(std::string(file), kMapFileWording);
    MapDef def;
    def.file = file;

    std::vector<MapProblem> found;
    if (const auto root = r.ParseObject(text)) {
        {
            JsonReader::EntryScope header(r, "header");
            r.UnknownFields(*root, "",
                            {"format", "id", "isBossMap", "boss", "conTinNum", "camera", "segments", "nodes",
                             "checkPoints", "listenerTriggers", "triggerBoxes", "cameraOffsetZones",
                             "cinematics", "ground", "objects"});
            // A file without format counts as format 1. Another number is an error, but the
            // sections are still read so that their problems appear in the same run.
            int32_t format = 1;
            r.IntOr(*root, "", "format", format);
            if (format != 1) r.Fail("format", "format " + std::to_string(format) + " is not known (1 is)");
        }
        ReadHeader(r, *root, def);
        ReadSegments(r, *root, def);
        ReadNodes(r, *root, def);
        ReadCheckPoints(r, *root, def);
        ReadListenerTriggers(r, *root, def);
        ReadTriggerBoxes(r, *root, def);
        ReadCameraOffsetZones(r, *root, def);
        ReadCinematics(r, *root, def);
        ReadGround(r, *root, def);
        ReadObjects(r, *root, def);
        TakeMapProblems(r, found);
        // Semantic checks only on what parsed cleanly: a field already reported would report twice.
        if (!r.failed())
            for (MapProblem& p : ValidateMapDef(def)) found.push_back(std::move(p));
    } else {
        TakeMapProblems(r, found);
    }

    // Errors are joined into one text, one per line, for the failed result. Warnings go to the log
    // only when the caller passed no list; otherwise the caller gets them with the errors.
    std::string errors;
    for (const MapProblem& p : found) {
        if (p.severity == MapProblem::Severity::Error) {
            errors += (errors.empty() ? "" : "\n") + p.ToString();
        } else if (!problems) {
            engine::Log::Warning(p.ToString());
        }
    }
    // Done whether parsing succeeds or fails, and by appending, so entries already in the caller's
    // list remain.
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    if (!errors.empty()) return engine::LoadResult<MapDef>::Fail(std::move(errors));
    return engine::LoadResult<MapDef>::Ok(std::move(def));
}

engine::LoadResult<MapDef> LoadMapDef(std::string_view assetPath) {
    engine::LoadResult<std::string> text = engine::Assets::ReadText(assetPath, ".json");
    if (!text.ok()) return engine::LoadResult<MapDef>::Fail(text.error);
    // Passes no problem list, so warnings are logged. The extension is added back so that messages
    // and def.file name the real file: "Maps/Normal/Chapter1/Map_1" becomes
    // "Maps/Normal/Chapter1/Map_1.json".
    return ParseMapDef(*text.value, std::string(assetPath) + ".json");
}

}  // namespace slowshot
