/*
 * Checks a map definition and collects its problems as errors and warnings instead of stopping at
 * the first. ValidateMapDef makes one Checker, which indexes the placed objects by id, then runs
 * the section checks in turn; they append to one shared list, and the route check's findings come
 * last. Because the index exists before the checks run, an entry may name an object placed later
 * in the file. Rules for object types and action verbs come from MapObjectTypes and MapActions, so
 * those must be registered beforehand. CheckActionVerbs is a separate pass for verbs without a
 * registration.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "level/map_actions.h"
#include "level/map_checks.h"
#include "level/map_loader.h"
#include "level/map_object_types.h"

namespace slowshot {
namespace {

constexpr std::string_view kBossReference = "boss";

// Shared by the section checks below. It keeps references to the map and the problem list, so both
// must outlive it, and the objects must not change after construction or the id index goes stale.
class Checker {
public:
    // An id used twice keeps the type of its first object, since emplace does not overwrite;
    // CheckObjects reports the repeat. Objects without an id stay out of the index.
    Checker(const MapDef& def, std::vector<MapProblem>& out) : def_(def), out_(out) {
        for (const auto& o : def.objects)
            if (!o.id.empty()) types_.emplace(o.id, o.type);
    }

    void Error(const std::string& object, const std::string& field, std::string message) {
        out_.push_back({MapProblem::Severity::Error, def_.file, object, field, std::move(message)});
    }
    void Warn(const std::string& object, const std::string& field, std::string message) {
        out_.push_back({MapProblem::Severity::Warning, def_.file, object, field, std::move(message)});
    }

    void Size(engine::Vec2 size, const std::string& object) {
        // The tests are negated so that NaN is refused as well: NaN > 0 is false, so !(NaN > 0)
        // reports it, while size.x <= 0 would let it through.
        if (!(size.x > 0.0f) || !(size.y > 0.0f)) Error(object, "size", "width and height must be above 0");
    }
    void NotNegative(float v, const std::string& object, const char* field) {
        // Negated for NaN, as in Size; 0 passes.
        if (!(v >= 0.0f)) Error(object, field, "must not be negative");
    }
    // Checks a trigger's actions in three steps: the form of the text, the kind of argument the
    // verb takes, then the verb's own check of that argument. A malformed action is reported once
    // and skipped, because its verb cannot be looked up.
    void Actions(const std::vector<std::string>& actions, const std::string& object) {
        for (size_t i = 0; i < actions.size(); ++i) {
            const std::string field = "actions[" + std::to_string(i) + "]";
            if (!IsWellFormedAction(actions[i])) {
                Error(object, field, "\"" + actions[i] + "\" must read \"verb\" or \"verb:argument\"");
                continue;
            }
            // Only a registered verb says what its argument names; CheckActionVerbs lists the others.
            const std::string_view verb = MapActions::VerbOf(actions[i]);
            if (!MapActions::Has(verb)) continue;
            const std::string argument(MapActions::ArgumentOf(actions[i]));
            switch (MapActions::ArgumentKind(verb)) {
                case MapActionArgument::Text:
                    break;
                case MapActionArgument::None:
                    if (!argument.empty())
                        Warn(object, field,
                             "\"" + std::string(verb) + "\" takes no argument; \"" + argument +
                                 "\" is ignored");
                    break;
                case MapActionArgument::ObjectId:
                    // Tested here because Reference treats an empty name as nothing to check.
                    if (argument.empty())
                        Error(object, field, "\"" + std::string(verb) + "\" needs the id of a placed object");
                    else
                        Reference(argument, object, field.c_str(), true);
                    break;
            }
            // Runs whatever the switch found, so one action can get two problems. An empty string
            // means the verb has no objection.
            if (std::string why = MapActions::CheckArgument(def_, verb, argument); !why.empty())
                Error(object, field, why);
        }
    }
    // A reference to a placed object, or to the map's boss where `bossAllowed`.
    void Reference(const std::string& ref, const std::string& object, const char* field, bool bossAllowed) {
        // An unset reference is valid here; a caller that requires one must test for empty itself.
        if (ref.empty()) return;
        // Handled before the id lookup, because "boss" is a keyword and not an object's id. Where
        // it is not allowed, as in the header's own boss field, it is looked up like another id.
        if (bossAllowed && ref == kBossReference) {
            if (def_.boss.empty()) Error(object, field, "names the map's boss, but the map has none");
            return;
        }
        Reference(MapObjectReference{field, ref, {}}, object);
    }
    // A placed object's reference to another, which must be of one of `types` when any are given.
    void Reference(const MapObjectReference& ref, const std::string& object) {
        // Unlike the overload above, this one reports an empty id as missing and gives "boss" no
        // special meaning.
        const auto it = types_.find(ref.id);
        if (it == types_.end()) {
            Error(object, ref.field, "no object has the id \"" + ref.id + "\"");
            return;
        }
        if (ref.types.empty() || std::find(ref.types.begin(), ref.types.end(), it->second) != ref.types.end())
            return;
        std::string wanted;
        // Joins the accepted types for the message: {"enemy", "barrel"} becomes "enemy or barrel".
        for (const std::string& t : ref.types) wanted += (wanted.empty() ? "" : " or ") + t;
        Error(object, ref.field, "\"" + ref.id + "\" is a " + it->second + ", not a " + wanted);
    }

private:
    const MapDef& def_;
    std::vector<MapProblem>& out_;
    std::map<std::string, std::string> types_;  // id -> type
};

std::string Label(const char* section, size_t index, const std::string& name) {
    return MapObjectLabel(section, index, name);
}

void CheckSegments(const MapDef& def, Checker& c) {
    if (def.segments.empty()) c.Error("segments", "", "a map needs at least one segment to ride");
    for (size_t i = 0; i < def.segments.size(); ++i) {
        const PathSegmentDef& s = def.segments[i];
        const std::string label = Label("segments", i, s.name);
        // Neighbouring curves share an anchor, so 4 points make one curve and 7 make two, while 5
        // fails because 4 % 3 is 1. The size test must come first: on an empty list, size() - 1
        // would wrap round to a huge unsigned number.
        if (s.points.size() < 4 || (s.points.size() - 1) % 3 != 0) {
            c.Error(label, "points",
                    "needs 3n + 1 points (anchor, control, control, anchor, ...), n >= 1; it has " +
                        std::to_string(s.points.size()));
            continue;
        }
        std::string why;
        auto path = engine::BezierPath::FromPoints(s.points, false, &why);
        // Without a path there is nothing to measure below, so the reason given by FromPoints is
        // reported and the segment is left.
        if (!path) {
            c.Error(label, "points", why);
            continue;
        }
        // A follower divides its distance by the length; a map never rides a path of length 0.
        if (!(engine::VertexPath(*path).length() > 0.0f)) c.Error(label, "points", "the path has length 0");
        if (s.endOfPathInstruction != engine::EndOfPathInstruction::Stop)
            c.Warn(label, "endOfPathInstruction", "a ridden segment that does not Stop never completes");
    }
}

// Checks the map-wide values. A missing boss, or one on a map not marked as a boss map, is a
// warning, while a boss name that matches no placed object is an error.
void CheckHeader(const MapDef& def, Checker& c) {
    if (def.id < 1) c.Error("header", "id", "the level id must be 1 or more");
    // Reported under the name conTinNum, which differs from the member's name.
    if (def.hostageCount < 0) c.Error("header", "conTinNum", "must not be negative");
    if (!(def.cameraSize > 0.0f)) c.Error("camera", "size", "must be above 0");
    c.Reference(def.boss, "header", "boss", false);
    if (def.isBossMap && def.boss.empty()) c.Warn("header", "boss", "a boss map without a boss");
    if (!def.isBossMap && !def.boss.empty())
        c.Warn("header", "isBossMap", "the map names a boss but is no boss map");
}

void CheckNodes(const MapDef& def, Checker& c) {
    for (size_t i = 0; i < def.nodes.size(); ++i) {
        const NodeDef& n = def.nodes[i];
        const std::string label = Label("nodes", i, n.name);
        c.Size(n.size, label);
        if (n.stateParams.trackState < 0)
            c.Error(label + " stateParams", "trackState", "must not be negative");
        // A node that resets the sequence, or does not follow it, may have any nodeId.
        if (n.followNodeId && !n.resetFollowNode && n.nodeId < 1)
            c.Error(label, "nodeId", "a sequence counts from 1; this node could never fire");
        // -1 is accepted as no segment; with two segments the valid values are -1, 0 and 1. The
        // cast keeps the comparison signed: against an unsigned size, -1 would turn into a huge
        // number and be reported.
        if (n.path < -1 || n.path >= static_cast<int>(def.segments.size()))
            c.Error(label, "path", "names no segment");
    }
}

void CheckCheckPoints(const MapDef& def, Checker& c) {
    for (size_t i = 0; i < def.checkPoints.size(); ++i) {
        const CheckPointDef& p = def.checkPoints[i];
        const std::string label = Label("checkPoints", i, p.name);
        // The id is tied to the place in the list: the entry at index 2 must have id 3. Inserting
        // or moving a checkpoint therefore means renumbering those after it.
        c.Size(p.size, label);
        // The checkpoint bar and the revive rule count them 1, 2, ... in route order.
        if (p.id != static_cast<int>(i) + 1)
            c.Error(label, "id",
                    "checkpoints are numbered 1, 2, ... in order; expected " + std::to_string(i + 1) +
                        ", found " + std::to_string(p.id));
        if (p.segment < -1 || p.segment >= static_cast<int>(def.segments.size()))
            c.Error(label, "segment", "names no segment");
    }
    // Boss maps are exempt from this limit. The problem is put on the first checkpoint over it, at
    // index kMaxCheckPoints, which exists because the size is greater than that.
    if (!def.isBossMap && def.checkPoints.size() > static_cast<size_t>(kMaxCheckPoints)) {
        const CheckPointDef& first = def.checkPoints[kMaxCheckPoints];
        c.Error(Label("checkPoints", kMaxCheckPoints, first.name), "id",
                "the map has " + std::to_string(def.checkPoints.size()) +
                    " checkpoints; the HUD's checkpoint bar shows at most " +
                    std::to_string(kMaxCheckPoints));
    }
}

void CheckTriggers(const MapDef& def, Checker& c) {
    for (size_t i = 0; i < def.listenerTriggers.size(); ++i) {
        const ListenerTriggerDef& t = def.listenerTriggers[i];
        const std::string label = Label("listenerTriggers", i, t.name);
        c.Size(t.size, label);
        c.Actions(t.actions, label);
        // The same rule as for nodes, applied to the trigger's own id.
        if (t.followId && !t.resetId && t.id < 1)
            c.Error(label, "id", "a sequence counts from 1; this trigger could never fire");
    }
    for (size_t i = 0; i < def.triggerBoxes.size(); ++i) {
        const TriggerBoxDef& t = def.triggerBoxes[i];
        const std::string label = Label("triggerBoxes", i, t.name);
        c.Size(t.size, label);
        c.Actions(t.actions, label);
        if (t.tag.empty()) c.Error(label, "tag", "must name a tag");
    }
}

void CheckCamera(const MapDef& def, Checker& c) {
    for (size_t i = 0; i < def.cameraOffsetZones.size(); ++i) {
        const CameraOffsetZoneDef& z = def.cameraOffsetZones[i];
        const std::string label = Label("cameraOffsetZones", i, z.name);
        c.Size(z.size, label);
        c.NotNegative(z.duration, label, "duration");
        if (!(z.UpdateInterval > 0.0f)) c.Error(label, "UpdateInterval", "must be above 0");
        // May name a placed object or the keyword "boss", or be left empty. The keyword is an
        // error when the header names no boss.
        c.Reference(z.boss, label, "boss", true);
    }
    for (size_t i = 0; i < def.cinematics.size(); ++i) {
        const CinematicDef& k = def.cinematics[i];
        const std::string label = Label("cinematics", i, k.name);
        c.Size(k.size, label);
        c.NotNegative(k.endDuration, label, "endDuration");
        c.Reference(k.boss, label, "boss", true);
        if (k.stops.empty()) c.Error(label, "stops", "a cinematic needs at least one stop");
        for (size_t s = 0; s < k.stops.size(); ++s) {
            const CinematicStopDef& stop = k.stops[s];
            // Adds the stop to the cinematic's label, for example "cinematics[0] 'intro'
            // stops[2]", so the problem points at one stop.
            const std::string where = label + " stops[" + std::to_string(s) + "]";
            c.NotNegative(stop.easeInDuration, where, "easeInDuration");
            c.NotNegative(stop.holdDuration, where, "holdDuration");
            c.NotNegative(stop.zoom, where, "zoom");
            c.Reference(stop.target, where, "target", true);
        }
    }
}

void CheckGround(const MapDef& def, Checker& c) {
    for (size_t i = 0; i < def.ground.size(); ++i) {
        const GroundDef& g = def.ground[i];
        const std::string label = Label("ground", i, g.name);
        // A polygon needs three points to enclose an area; other ground needs two to form a line.
        const size_t need = g.kind == GroundDef::Kind::Polygon ? 3 : 2;
        if (g.points.size() < need)
            c.Error(label, "points", "needs at least " + std::to_string(need) + " points");
        if (!(g.friction >= 0.0f)) c.Error(label, "friction", "must not be negative");
    }
}

// Checks the ids and types, then hands each entry of a known type to that type's own functions. It
// takes the list as well as the Checker because those functions return problems that still need a
// file and label.
void CheckObjects(const MapDef& def, Checker& c, std::vector<MapProblem>& out) {
    std::set<std::string> seen;
    for (size_t i = 0; i < def.objects.size(); ++i) {
        const PlacedObjectDef& o = def.objects[i];
        const std::string label = Label("objects", i, o.id);
        // The empty test comes first, so several objects without an id are not also reported as
        // repeats of one another. With ids "e1", "" and "e1", the second lacks an id and the third
        // is the repeat.
        if (o.id.empty())
            c.Error(label, "id", "every placed object needs an id");
        else if (!seen.insert(o.id).second)
            c.Error(label, "id", "the id \"" + o.id + "\" is used twice");
        // Reference reads "boss" as the keyword wherever it allows it, so an object with this id
        // could not be reached there.
        if (o.id == kBossReference) c.Error(label, "id", "\"boss\" is kept for the map's boss");
        if (o.type.empty()) {
            c.Error(label, "type", "every placed object needs a type");
            continue;
        }
        const MapObjectType* type = MapObjectTypes::Find(o.type);
        if (!type) {
            // A warning, not an error; the id checks above have already run, and there are no type
            // functions to call.
            c.Warn(label, "type", "unknown object type \"" + o.type + "\"; the object is skipped");
            continue;
        }
        if (type->validate) {
            // Collected apart from the main list so that the gaps can be filled before the
            // problems are moved over.
            std::vector<MapProblem> own;
            type->validate(o, def.file, own);
            AdoptObjectProblems(own, def.file, label, out);
        }
        // A type's function should leave out references that are not set, since an empty id is
        // reported as unknown.
        if (type->references) {
            std::vector<MapObjectReference> refs;
            type->references(o, refs);
            for (const MapObjectReference& ref : refs) c.Reference(ref, label);
        }
    }
}

}  // namespace

// Accepts a verb made of letters, digits, '.' and '_' without a dot at either end: "door.open"
// passes, ".open" does not. The argument is not examined. The empty test also guards front() and
// back().
bool IsWellFormedAction(std::string_view action) {
    const std::string_view verb = MapActions::VerbOf(action);
    if (verb.empty()) return false;
    for (char ch : verb)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '_') return false;
    return verb.front() != '.' && verb.back() != '.';
}

// An empty result means no problem was found; a list with entries may still hold warnings alone,
// so callers must look at the severity. Unregistered verbs are not reported here.
std::vector<MapProblem> ValidateMapDef(const MapDef& def) {
    std::vector<MapProblem> out;
    Checker c(def, out);
    CheckHeader(def, c);
    CheckSegments(def, c);
    CheckNodes(def, c);
    CheckCheckPoints(def, c);
    CheckTriggers(def, c);
    CheckCamera(def, c);
    CheckGround(def, c);
    CheckObjects(def, c, out);
    for (MapProblem& p : CheckMapRoute(def)) out.push_back(std::move(p));
    return out;
}

// Fills in the file and label just where they are empty, so a problem that already names a more
// exact place keeps it. The problems are moved out, so `own` should not be read afterwards.
void AdoptObjectProblems(std::vector<MapProblem>& own, std::string_view file, const std::string& label,
                         std::vector<MapProblem>& out) {
    for (MapProblem& p : own) {
        if (p.file.empty()) p.file = file;
        if (p.object.empty()) p.object = label;
        out.push_back(std::move(p));
    }
}

// Index 1 of "objects" with the name "e2" gives "objects[1] 'e2'"; without a name it gives
// "objects[1]". The index counts from 0, unlike checkpoint ids.
std::string MapObjectLabel(std::string_view section, size_t index, std::string_view name) {
    std::string label = std::string(section) + "[" + std::to_string(index) + "]";
    if (!name.empty()) label += " '" + std::string(name) + "'";
    return label;
}

// Covers the two sections that carry actions. Malformed actions are passed over because
// ValidateMapDef reports them as errors. The result depends on which verbs are registered at the
// time of the call, so run it after registration.
std::vector<MapProblem> CheckActionVerbs(const MapDef& def) {
    std::vector<MapProblem> out;
    auto check = [&](const std::vector<std::string>& actions, const std::string& label) {
        for (size_t i = 0; i < actions.size(); ++i)
            if (IsWellFormedAction(actions[i]) && !MapActions::Has(MapActions::VerbOf(actions[i])))
                out.push_back(
                    {MapProblem::Severity::Warning, def.file, label, "actions[" + std::to_string(i) + "]",
                     "no action \"" + std::string(MapActions::VerbOf(actions[i])) + "\" is registered"});
    };
    for (size_t i = 0; i < def.listenerTriggers.size(); ++i)
        check(def.listenerTriggers[i].actions, Label("listenerTriggers", i, def.listenerTriggers[i].name));
    for (size_t i = 0; i < def.triggerBoxes.size(); ++i)
        check(def.triggerBoxes[i].actions, Label("triggerBoxes", i, def.triggerBoxes[i].name));
    return out;
}

}  // namespace slowshot
