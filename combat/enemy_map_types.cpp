/*
 * Gives the map loader three placed object types, enemies, path movers and teleports, and two
 * action verbs. Each type has a read function that turns a JSON entry into a checked struct;
 * validate calls it with a problem list and build calls it again without one, so both apply the
 * same rules. Build creates the object, and for movers and teleports link then finds the object
 * named by id, which must exist by then. A trigger box or a verb starts the move through the
 * component's StartMove.
 */
#include "combat/enemy_map_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "combat/base_gun.h"
#include "combat/enemy.h"
#include "combat/enemy_builder.h"
#include "combat/move_enemy.h"
#include "combat/move_object_immediate.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "engine/physics/box_collider_2d.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_object_types.h"
#include "level/path_curve.h"
#include "level/path_follow.h"
#include "level/trigger_box.h"
#include "meta/gun_data_manager.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

using engine::JsonReader;
using Json = engine::JsonValue;
using Severity = MapProblem::Severity;

// The order carries meaning: ReadEnemy casts the index found here straight to Enemy::EnemyID, so
// "Nhen" becomes value 3. Reordering either the names or the enum alone would build the wrong kind
// without any error.
constexpr std::array<std::string_view, 4> kKindNames{"Dung", "Bay", "DuDay", "Nhen"};
// Tied to Enemy::EFireType by index in the same way as the kinds.
constexpr std::array<std::string_view, 2> kFireTypeNames{"Normal", "Lightning"};
constexpr engine::Vec2 kDefaultTriggerSize{1.0f, 4.0f};

// An entry's fields are read with the map files' reader (MapEntryReader); what it finds goes to the
// validate's list, or nowhere when a build reads an entry the load has already checked.

bool BoolOr(JsonReader& r, const Json& raw, const char* field, bool fallback) {
    // The by-value parameter doubles as the reader's output, so the caller's default comes back
    // unless the reader replaces it.
    r.BoolOr(raw, "", field, fallback);
    return fallback;
}
std::string Text(JsonReader& r, const Json& raw, const char* field) {
    std::string text;
    // The text starts empty, and callers take an empty result to mean that nothing was given.
    r.StringOr(raw, "", field, text);
    return text;
}
/// A number passing `ok` (written so that NaN fails), else nothing and an error.
template <class Ok>
std::optional<float> Number(JsonReader& r, const Json& raw, const char* field, Ok ok, const char* rule) {
    const Json* v = raw.Find(field);
    // Absence is no error at this level; the caller keeps the default already in its struct.
    if (!v) return std::nullopt;
    if (v->IsNumber()) {
        const double d = v->AsDouble();
        if (std::isfinite(d) && ok(d)) return static_cast<float>(d);
    }
    // Reached by a value that is no number as well as by one out of range, so the rule text has to
    // make sense for both.
    r.Fail(field, rule);
    return std::nullopt;
}
// Returns the index of the matching name: "DuDay" in kKindNames gives 2. The match is exact, case
// included. An absent field gives nothing quietly, while a wrong type or an unknown name gives
// nothing and an error listing the names allowed.
template <size_t N>
std::optional<size_t> Choice(JsonReader& r, const Json& raw, const char* field,
                             const std::array<std::string_view, N>& names) {
    const Json* v = raw.Find(field);
    if (!v) return std::nullopt;
    if (v->IsString()) {
        const auto it = std::find(names.begin(), names.end(), v->AsString());
        if (it != names.end()) return static_cast<size_t>(it - names.begin());
    }
    std::string list;
    // Only the names after the first get a comma in front, which yields "Normal", "Lightning".
    for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    r.Fail(field, "must be one of " + list);
    return std::nullopt;
}
// Serves both positions and sizes. Only x and y are kept, so a third coordinate is dropped. With
// `positive` set, both must be above 0: [1, 0] is refused as a size but is fine as a position.
std::optional<engine::Vec2> Point(JsonReader& r, const Json& v, const std::string& field, bool positive) {
    if (const auto p = JsonReader::ToPoint(v, 2, 3); p && (!positive || (p->x > 0.0f && p->y > 0.0f)))
        return p->xy();
    r.Fail(field, positive ? "must be [width, height], both above 0" : "must be a point [x, y]");
    return std::nullopt;
}
/// The problems `r` found, into `out` when there is a list.
void Report(const JsonReader& r, std::vector<MapProblem>* out) {
    if (out) TakeMapProblems(r, *out);
}

// --- enemy ------------------------------------------------------------------------------------

std::string Decimal(float v) {
    // A stream prints 1.5 as 1.5, where std::to_string would put 1.500000 into the error message.
    std::ostringstream out;
    out << v;
    return out.str();
}

// A name from either list will do; the search is linear and exact.
bool IsKnownSound(std::string_view name) {
    return std::find(sounds::kScene.begin(), sounds::kScene.end(), name) != sounds::kScene.end() ||
           std::find(sounds::kGame.begin(), sounds::kGame.end(), name) != sounds::kGame.end();
}

// Begins with the defaults and hands back a configuration even when the entry has errors; the
// errors go to `out`, if given. Most fields keep their default when the value fails, but
// shootSound and skin are stored as read. The kind has to be read before the skin, rope and head
// checks, because their limits come from that kind's EnemyKindInfo.
EnemyConfig ReadEnemy(const Json& raw, std::vector<MapProblem>* out) {
    JsonReader r = MapEntryReader();
    WarnUnknownObjectFields(r, raw,
                            {"kind", "fireType", "gun", "flip", "delayFire", "smoothTime", "skipAutoFlip",
                             "shootSound", "skin", "ropeScale", "headHeight"});
    EnemyConfig c;
    if (auto k = Choice(r, raw, "kind", kKindNames)) c.kind = static_cast<Enemy::EnemyID>(*k);
    if (auto f = Choice(r, raw, "fireType", kFireTypeNames)) c.fireType = static_cast<Enemy::EFireType>(*f);
    if (const Json* gun = raw.Find("gun")) {
        // A value that is no string and a name that is no item both end up without an id, so they
        // share one error with items that are not weapons.
        const std::optional<ItemID> id = gun->IsString() ? ItemIDFromName(gun->AsString()) : std::nullopt;
        if (id && IsWeaponItem(*id))
            c.gun = *id;
        else
            r.Fail("gun", "must name a weapon item (\"WEAPON_ENEMY\", ...)");
    }
    c.flip = BoolOr(r, raw, "flip", false);
    c.skipAutoFlip = BoolOr(r, raw, "skipAutoFlip", false);
    if (const Json* d = raw.Find("delayFire")) {
        // The range is checked on the 64-bit value, so the cast to int cannot lose anything. 0 and
        // 1000 pass, 1001 fails.
        if (const auto n = d->ToInt64(); n && *n >= 0 && *n <= 1000)
            c.delayFire = static_cast<int>(*n);
        else
            r.Fail("delayFire", "must be a whole number from 0 to 1000");
    }
    if (auto s = Number(
            r, raw, "smoothTime", [](double v) { return v > 0.0; }, "must be a number above 0"))
        c.smoothTime = *s;
    c.shootSound = Text(r, raw, "shootSound");
    if (!c.shootSound.empty() && !IsKnownSound(c.shootSound))
        r.Fail("shootSound", "\"" + c.shootSound + "\" is not a sound of the game");
    c.skin = Text(r, raw, "skin");
    // After a bad `kind`, c.kind is still Ground, so the checks below judge the entry as a Ground
    // enemy and may report a skin or head height that would suit the kind intended.
    const EnemyKindInfo& kind = EnemyKind(c.kind);
    if (!kind.HasSkin(c.skin))
        r.Fail("skin", "the " + std::string(ToString(c.kind)) + " skeleton has no skin \"" + c.skin + "\"");
    if (raw.Contains("ropeScale")) {
        // For a kind without a rope slot the value is not looked at: even a negative one brings
        // only the warning, and ropeScale stays 1.
        if (kind.ropeSlot.empty())
            r.Warn("ropeScale", "only DuDay and Nhen hang from a rope; ignored");
        else if (auto s = Number(
                     r, raw, "ropeScale", [](double v) { return v > 0.0 && v <= 100.0; },
                     "must be a number above 0 (and at most 100)"))
            c.ropeScale = *s;
    }
    // The limits are put into the message because they differ by kind: a body from -0.5 to 1.2
    // gives "must be a number from -0.5 to 1.2". Both ends are allowed.
    const std::string within = "must be a number from " + Decimal(kind.bottom) + " to " + Decimal(kind.top) +
                               " (the " + std::string(ToString(c.kind)) + "'s height above its position)";
    c.headHeight = Number(
        r, raw, "headHeight", [&](double v) { return v >= kind.bottom && v <= kind.top; }, within.c_str());
    Report(r, out);
    return c;
}

// validate keeps the problems and drops the configuration; build does the reverse. checkContent
// asks about the weapon's record instead of the entry's own fields.
MapObjectType EnemyType() {
    MapObjectType t;
    t.type = "enemy";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadEnemy(entry.raw, &out);
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        return &CreateEnemy(entry.id, &ctx.parent, entry.position, ReadEnemy(entry.raw, nullptr))
                    .gameObject();
    };
    t.checkContent = [](const PlacedObjectDef& entry, std::vector<MapProblem>& out) {
        const EnemyConfig c = ReadEnemy(entry.raw, nullptr);
        // None has to be resolved first, or the check would ask for the record of no weapon at
        // all. The fire type counts too: a Ground enemy casting lightning is checked for the
        // lightning weapon.
        const ItemID gun = c.gun == ItemID::None ? DefaultEnemyGun(c.kind, c.fireType) : c.gun;
        // An empty reason means that the record was found.
        if (std::string why = MissingWeaponRecord(gun); !why.empty())
            out.push_back({Severity::Error, "", "", "gun", std::move(why)});
    };
    return t;
}

// --- movers and teleports -------------------------------------------------------------------

struct TriggerBoxFields {
    engine::Vec2 position;
    // An entry may leave the size out, but not the position: ReadTrigger gives nothing without
    // one.
    engine::Vec2 size = kDefaultTriggerSize;
};

// A missing or misshapen trigger returns at once, as there are no fields to look into. After that
// a bad field only clears `ok`, so a single pass can report a wrong position and a wrong size
// together.
std::optional<TriggerBoxFields> ReadTrigger(JsonReader& r, const Json& raw) {
    const Json* t = raw.Find("trigger");
    if (!t) {
        r.Fail("trigger", "needs {\"position\": [x, y], \"size\": [w, h]}: the box the player touches");
        return std::nullopt;
    }
    if (!t->IsObject()) {
        r.Fail("trigger", "must be {\"position\": [x, y], \"size\": [w, h]}");
        return std::nullopt;
    }
    TriggerBoxFields fields;
    bool ok = true;
    if (const Json* p = r.Field(*t, "trigger", "position"); !p) {
        ok = false;
    } else if (auto point = Point(r, *p, "trigger.position", false)) {
        fields.position = *point;
    } else {
        ok = false;
    }
    // An absent size keeps the default, but one that is present and wrong rejects the whole
    // trigger instead of falling back.
    if (const Json* s = t->Find("size")) {
        if (auto size = Point(r, *s, "trigger.size", true))
            fields.size = *size;
        else
            ok = false;
    }
    r.UnknownFields(*t, "trigger", {"position", "size"});
    return ok ? std::optional<TriggerBoxFields>(fields) : std::nullopt;
}

// A box on the map's trigger layer that the player's zone sets off.
TriggerBox& AddTrigger(engine::Transform& parent, engine::Vec2 localPosition, engine::Vec2 size) {
    // The position is relative to `parent`, so a caller holding map coordinates must convert them
    // unless the parent sits at the map's origin.
    engine::GameObject& o = engine::GameObject::Create("Trigger", &parent);
    o.transform().SetLocalPosition({localPosition, 0.0f});
    // The layer's index is looked up by name in the table; without a match the object goes on
    // layer 0.
    int layer = 0;
    for (const LayerEntry& e : kLayerTable)
        if (std::string_view(e.name) == StrLayer::Node_Map) layer = e.index;
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider2D>(size).SetIsTrigger(true);
    return o.AddComponent<TriggerBox>();
}

struct MoverFields {
    std::string enemy;
    std::vector<engine::Vec3> points;
    float speed = 3.0f;
    bool useMoveAnim = true;
    TriggerBoxFields trigger;
};

// Returns nothing unless the enemy id, the points and the trigger all pass. A wrong speed is
// reported but does not clear `ok`, so the fields then come back with the default of 3.
std::optional<MoverFields> ReadMover(const Json& raw, std::vector<MapProblem>* out) {
    JsonReader r = MapEntryReader();
    WarnUnknownObjectFields(r, raw, {"enemy", "points", "speed", "useMoveAnim", "trigger"});
    MoverFields m;
    bool ok = true;
    m.enemy = Text(r, raw, "enemy");
    if (m.enemy.empty()) {
        r.Fail("enemy", "needs the id of the enemy to move");
        ok = false;
    }
    const Json* points = raw.Find("points");
    if (!points || !points->IsArray()) {
        r.Fail("points", "needs the path: 3n + 1 points [x, y] (anchor, control, control, anchor, ...)");
        ok = false;
    } else {
        for (size_t i = 0; i < points->size(); ++i) {
            if (auto p = Point(r, (*points)[i], JsonReader::At("points", i), false))
                m.points.emplace_back(*p, 0.0f);
            else
                ok = false;
        }
        // Neighbouring curves share an anchor, so each one after the first adds three points: 4
        // points make one curve, 7 make two, and 6 fail because (6 - 1) % 3 is 2. Testing for
        // fewer than 4 first refuses a single point, whose remainder is 0, and keeps 0 - 1 from
        // wrapping round. Counting waits on `ok`, since a bad point is left out of the vector and
        // would falsify the count.
        if (ok && (m.points.size() < 4 || (m.points.size() - 1) % 3 != 0)) {
            r.Fail("points", "needs 3n + 1 points (anchor, control, control, anchor, ...), n >= 1; it has " +
                                 std::to_string(m.points.size()));
            ok = false;
        }
        std::string why;
        // A trial run: the path is thrown away and only success or the reason counts. It catches
        // what the count alone cannot.
        if (ok && !engine::BezierPath::FromPoints(m.points, false, &why)) {
            r.Fail("points", why);
            ok = false;
        }
    }
    if (auto s = Number(
            r, raw, "speed", [](double v) { return v > 0.0; }, "must be a number above 0"))
        m.speed = *s;
    m.useMoveAnim = BoolOr(r, raw, "useMoveAnim", true);
    if (auto t = ReadTrigger(r, raw))
        m.trigger = *t;
    else
        ok = false;
    Report(r, out);
    return ok ? std::optional<MoverFields>(std::move(m)) : std::nullopt;
}

MapObjectType MoverType() {
    MapObjectType t;
    t.type = "enemyMover";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadMover(entry.raw, &out);
    };
    // Reads the raw entry instead of calling ReadMover, so the reference is listed even when other
    // fields are wrong.
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        if (const std::string& enemy = entry.raw["enemy"].AsString(); !enemy.empty())
            out.push_back({"enemy", enemy, {"enemy"}});
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const std::optional<MoverFields> fields = ReadMover(entry.raw, nullptr);
        if (!fields) return nullptr;
        // The path is in map units, so the mover sits at the map's origin.
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        auto& curve = o.AddComponent<PathCurve>();
        curve.drawPath = false;
        // Dereferenced without a test because ReadMover returns fields only after FromPoints has
        // succeeded on these same points.
        curve.SetPath(*engine::BezierPath::FromPoints(fields->points, false));
        auto& follow = o.AddComponent<PathFollow>();
        // Curve, follower and mover share one object and are created in this order because each
        // takes the address of the one before.
        follow.pathCurve = &curve;
        follow.endOfPathInstruction = EndOfPathInstruction::Stop;
        auto& mover = o.AddComponent<MoveEnemy>();
        mover.pathFollow = &follow;
        mover.speed = fields->speed;
        mover.useMoveAnim = fields->useMoveAnim;
        TriggerBox& box = AddTrigger(o.transform(), fields->trigger.position, fields->trigger.size);
        mover.trigger = &box.gameObject();
        // The box keeps the callback, so it captures a handle instead of a pointer: if the mover
        // is gone when the box fires, Get gives null and nothing happens.
        engine::Handle<MoveEnemy> handle(&mover);
        box.triggerEvent.Add([handle] {
            if (MoveEnemy* m = handle.Get()) m->StartMove();
        });
        return &o;
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        auto* mover = built.GetComponent<MoveEnemy>();
        engine::GameObject* target = ctx.map.FindPlacedObject(entry.raw["enemy"].AsString());
        // Without a target the mover stays unlinked, and no object is repositioned.
        if (!mover || !target) return;
        mover->target = target;
        // Null when the target has no Enemy component; `target` is set either way.
        mover->enemy = target->GetComponent<Enemy>();
        // At the path's start before anything starts, so the enemy's recorded start is there too.
        if (const PathCurve* curve = built.GetComponent<PathCurve>())
            target->transform().SetPosition(curve->GetPointAtDistance(0.0f, EndOfPathInstruction::Stop));
    };
    return t;
}

// Returns only the trigger. The target id is merely checked for presence here, and link reads it
// again from the raw entry. The trigger is read even without a target, so both problems show up in
// one pass.
std::optional<TriggerBoxFields> ReadTeleport(const Json& raw, std::vector<MapProblem>* out) {
    JsonReader r = MapEntryReader();
    WarnUnknownObjectFields(r, raw, {"target", "trigger"});
    bool ok = true;
    if (Text(r, raw, "target").empty()) {
        r.Fail("target", "needs the id of the object to move");
        ok = false;
    }
    std::optional<TriggerBoxFields> trigger = ReadTrigger(r, raw);
    Report(r, out);
    return ok ? trigger : std::nullopt;
}

MapObjectType TeleportType() {
    MapObjectType t;
    t.type = "objectTeleport";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadTeleport(entry.raw, &out);
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        if (const std::string& target = entry.raw["target"].AsString(); !target.empty())
            out.push_back({"target", target, {}});
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const std::optional<TriggerBoxFields> trigger = ReadTeleport(entry.raw, nullptr);
        if (!trigger) return nullptr;
        // The object itself marks the destination.
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        o.transform().SetLocalPosition({entry.position, 0.0f});
        auto& teleport = o.AddComponent<MoveObjectImmediate>();
        teleport.targetTransform = &o;
        // The trigger's position is in map units, but the box is a child of the destination
        // object, so that object's position is taken off. With the object at (10, 2) and the
        // trigger at (4, 2), the box gets the local position (-6, 0) and ends up at (4, 2).
        TriggerBox& box = AddTrigger(o.transform(), trigger->position - entry.position, trigger->size);
        teleport.trigger = &box.gameObject();
        engine::Handle<MoveObjectImmediate> handle(&teleport);
        box.triggerEvent.Add([handle] {
            if (MoveObjectImmediate* m = handle.Get()) m->StartMove();
        });
        return &o;
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        // The lookup's result is stored as it comes, without a check that the object was found.
        if (auto* teleport = built.GetComponent<MoveObjectImmediate>())
            teleport->targetObject = ctx.map.FindPlacedObject(entry.raw["target"].AsString());
    };
    return t;
}

// T can be any component with a StartMove method. The callback copies `verb` but keeps only the
// pointer `wanted`, so that text must live as long as the registration, as a string literal does.
template <class T>
void RegisterVerb(std::string verb, const char* wanted) {
    MapActions::Register(
        verb,
        [verb, wanted](Map& map, std::string_view id) {
            engine::GameObject* o = map.FindPlacedObject(id);
            // An unknown id and an object lacking the component both leave null here, and so share
            // the warning below.
            T* component = o ? o->GetComponent<T>() : nullptr;
            if (!component) {
                engine::Log::Warning(map.file + ": " + verb + ": \"" + std::string(id) + "\" is no " +
                                     wanted + "; nothing moves");
                return;
            }
            component->StartMove();
        },
        MapActionArgument::ObjectId);
}

}  // namespace

// The component given to each verb must be the one that the named type's build adds: enemyMover
// objects carry MoveEnemy, objectTeleport objects MoveObjectImmediate. With a mismatch the verb
// would find no component and only log a warning.
void RegisterEnemyMapTypes() {
    MapObjectTypes::Register(EnemyType());
    MapObjectTypes::Register(MoverType());
    MapObjectTypes::Register(TeleportType());
    RegisterVerb<MoveEnemy>("enemy.move", "enemyMover");
    RegisterVerb<MoveObjectImmediate>("object.teleport", "objectTeleport");
}

}  // namespace slowshot
