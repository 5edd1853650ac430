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

using json = nlohmann::json;
using Severity = MapProblem::Severity;

constexpr std::array<std::string_view, 4> kKindNames{"Dung", "Bay", "DuDay", "Nhen"};
constexpr std::array<std::string_view, 2> kFireTypeNames{"Normal", "Lightning"};
constexpr engine::Vec2 kDefaultTriggerSize{1.0f, 4.0f};

// Collects what is wrong with one entry; a null list reads the entry without checking it (the
// build, after the load has refused bad entries).
class FieldReader {
public:
    FieldReader(const json& raw, std::vector<MapProblem>* out) : raw_(raw), out_(out) {}

    void Error(const std::string& field, std::string message) const {
        if (out_) out_->push_back({Severity::Error, "", "", field, std::move(message)});
    }
    void Warn(const std::string& field, std::string message) const {
        if (out_) out_->push_back({Severity::Warning, "", "", field, std::move(message)});
    }
    const json* Find(const char* field) const {
        const auto it = raw_.find(field);
        return it == raw_.end() ? nullptr : &*it;
    }
    /// Besides those every placed object has.
    void UnknownFields(std::initializer_list<std::string_view> own) const {
        if (out_) WarnUnknownObjectFields(raw_, own, *out_);
    }

    bool Bool(const char* field, bool fallback) const {
        const json* v = Find(field);
        if (!v) return fallback;
        if (v->is_boolean()) return v->get<bool>();
        Error(field, "must be true or false");
        return fallback;
    }
    std::string Text(const char* field) const {
        const json* v = Find(field);
        if (!v) return "";
        if (v->is_string()) return v->get<std::string>();
        Error(field, "must be text");
        return "";
    }
    /// A number passing `ok` (written so that NaN fails), else the fallback and an error.
    template <class Ok>
    std::optional<float> Number(const char* field, Ok ok, const char* rule) const {
        const json* v = Find(field);
        if (!v) return std::nullopt;
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d) && ok(d)) return static_cast<float>(d);
        }
        Error(field, rule);
        return std::nullopt;
    }
    template <size_t N>
    std::optional<size_t> Choice(const char* field, const std::array<std::string_view, N>& names) const {
        const json* v = Find(field);
        if (!v) return std::nullopt;
        if (v->is_string()) {
            const auto it = std::find(names.begin(), names.end(), v->get<std::string>());
            if (it != names.end()) return static_cast<size_t>(it - names.begin());
        }
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        Error(field, "must be one of " + list);
        return std::nullopt;
    }
    std::optional<engine::Vec2> Point(const json& v, const std::string& field, bool positive) const {
        if (v.is_array() && (v.size() == 2 || v.size() == 3) &&
            std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
            const engine::Vec2 p{v[0].get<float>(), v[1].get<float>()};
            if (std::isfinite(p.x) && std::isfinite(p.y) && (!positive || (p.x > 0.0f && p.y > 0.0f)))
                return p;
        }
        Error(field, positive ? "must be [width, height], both above 0" : "must be a point [x, y]");
        return std::nullopt;
    }

private:
    const json& raw_;
    std::vector<MapProblem>* out_;
};

// --- enemy ------------------------------------------------------------------------------------

std::string Decimal(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

bool IsKnownSound(std::string_view name) {
    return std::find(sounds::kScene.begin(), sounds::kScene.end(), name) != sounds::kScene.end() ||
           std::find(sounds::kGame.begin(), sounds::kGame.end(), name) != sounds::kGame.end();
}

EnemyConfig ReadEnemy(const json& raw, std::vector<MapProblem>* out) {
    const FieldReader r(raw, out);
    r.UnknownFields({"kind", "fireType", "gun", "flip", "delayFire", "smoothTime", "skipAutoFlip",
                     "shootSound", "skin", "ropeScale", "headHeight"});
    EnemyConfig c;
    if (auto k = r.Choice("kind", kKindNames)) c.kind = static_cast<Enemy::EnemyID>(*k);
    if (auto f = r.Choice("fireType", kFireTypeNames)) c.fireType = static_cast<Enemy::EFireType>(*f);
    if (const json* gun = r.Find("gun")) {
        const std::optional<ItemID> id =
            gun->is_string() ? ItemIDFromName(gun->get<std::string>()) : std::nullopt;
        if (id && IsWeaponItem(*id))
            c.gun = *id;
        else
            r.Error("gun", "must name a weapon item (\"WEAPON_ENEMY\", ...)");
    }
    c.flip = r.Bool("flip", false);
    c.skipAutoFlip = r.Bool("skipAutoFlip", false);
    if (const json* d = r.Find("delayFire")) {
        if (d->is_number_integer() && d->get<int64_t>() >= 0 && d->get<int64_t>() <= 1000)
            c.delayFire = static_cast<int>(d->get<int64_t>());
        else
            r.Error("delayFire", "must be a whole number from 0 to 1000");
    }
    if (auto s = r.Number(
            "smoothTime", [](double v) { return v > 0.0; }, "must be a number above 0"))
        c.smoothTime = *s;
    c.shootSound = r.Text("shootSound");
    if (!c.shootSound.empty() && !IsKnownSound(c.shootSound))
        r.Error("shootSound", "\"" + c.shootSound + "\" is not a sound of the game");
    c.skin = r.Text("skin");
    const EnemyKindInfo& kind = EnemyKind(c.kind);
    if (!kind.HasSkin(c.skin))
        r.Error("skin", "the " + std::string(ToString(c.kind)) + " skeleton has no skin \"" + c.skin + "\"");
    if (r.Find("ropeScale")) {
        if (kind.ropeSlot.empty())
            r.Warn("ropeScale", "only DuDay and Nhen hang from a rope; ignored");
        else if (auto s = r.Number(
                     "ropeScale", [](double v) { return v > 0.0 && v <= 100.0; },
                     "must be a number above 0 (and at most 100)"))
            c.ropeScale = *s;
    }
    const std::string within = "must be a number from " + Decimal(kind.bottom) + " to " + Decimal(kind.top) +
                               " (the " + std::string(ToString(c.kind)) + "'s height above its position)";
    c.headHeight = r.Number(
        "headHeight", [&](double v) { return v >= kind.bottom && v <= kind.top; }, within.c_str());
    return c;
}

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
        const ItemID gun = c.gun == ItemID::None ? DefaultEnemyGun(c.kind, c.fireType) : c.gun;
        if (std::string why = MissingWeaponRecord(gun); !why.empty())
            out.push_back({Severity::Error, "", "", "gun", std::move(why)});
    };
    return t;
}

// --- movers and teleports -------------------------------------------------------------------

struct TriggerBoxFields {
    engine::Vec2 position;
    engine::Vec2 size = kDefaultTriggerSize;
};

std::optional<TriggerBoxFields> ReadTrigger(const FieldReader& r) {
    const json* t = r.Find("trigger");
    if (!t) {
        r.Error("trigger", "needs {\"position\": [x, y], \"size\": [w, h]}: the box the player touches");
        return std::nullopt;
    }
    if (!t->is_object()) {
        r.Error("trigger", "must be {\"position\": [x, y], \"size\": [w, h]}");
        return std::nullopt;
    }
    TriggerBoxFields fields;
    bool ok = true;
    if (const auto p = t->find("position"); p == t->end()) {
        r.Error("trigger.position", "is required");
        ok = false;
    } else if (auto point = r.Point(*p, "trigger.position", false)) {
        fields.position = *point;
    } else {
        ok = false;
    }
    if (const auto s = t->find("size"); s != t->end()) {
        if (auto size = r.Point(*s, "trigger.size", true))
            fields.size = *size;
        else
            ok = false;
    }
    for (const auto& [key, value] : t->items())
        if (key != "position" && key != "size") r.Warn("trigger." + key, "unknown field, ignored");
    return ok ? std::optional<TriggerBoxFields>(fields) : std::nullopt;
}

// A box on the map's trigger layer that the player's zone sets off.
TriggerBox& AddTrigger(engine::Transform& parent, engine::Vec2 localPosition, engine::Vec2 size) {
    engine::GameObject& o = engine::GameObject::Create("Trigger", &parent);
    o.transform().SetLocalPosition({localPosition, 0.0f});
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

std::optional<MoverFields> ReadMover(const json& raw, std::vector<MapProblem>* out) {
    const FieldReader r(raw, out);
    r.UnknownFields({"enemy", "points", "speed", "useMoveAnim", "trigger"});
    MoverFields m;
    bool ok = true;
    m.enemy = r.Text("enemy");
    if (m.enemy.empty()) {
        r.Error("enemy", "needs the id of the enemy to move");
        ok = false;
    }
    const json* points = r.Find("points");
    if (!points || !points->is_array()) {
        r.Error("points", "needs the path: 3n + 1 points [x, y] (anchor, control, control, anchor, ...)");
        ok = false;
    } else {
        for (size_t i = 0; i < points->size(); ++i) {
            if (auto p = r.Point((*points)[i], "points[" + std::to_string(i) + "]", false))
                m.points.emplace_back(*p, 0.0f);
            else
                ok = false;
        }
        if (ok && (m.points.size() < 4 || (m.points.size() - 1) % 3 != 0)) {
            r.Error("points", "needs 3n + 1 points (anchor, control, control, anchor, ...), n >= 1; it has " +
                                  std::to_string(m.points.size()));
            ok = false;
        }
        std::string why;
        if (ok && !engine::BezierPath::FromPoints(m.points, false, &why)) {
            r.Error("points", why);
            ok = false;
        }
    }
    if (auto s = r.Number(
            "speed", [](double v) { return v > 0.0; }, "must be a number above 0"))
        m.speed = *s;
    m.useMoveAnim = r.Bool("useMoveAnim", true);
    if (auto t = ReadTrigger(r))
        m.trigger = *t;
    else
        ok = false;
    return ok ? std::optional<MoverFields>(std::move(m)) : std::nullopt;
}

MapObjectType MoverType() {
    MapObjectType t;
    t.type = "enemyMover";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadMover(entry.raw, &out);
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        const auto it = entry.raw.find("enemy");
        if (it != entry.raw.end() && it->is_string() && !it->get<std::string>().empty())
            out.push_back({"enemy", it->get<std::string>(), {"enemy"}});
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const std::optional<MoverFields> fields = ReadMover(entry.raw, nullptr);
        if (!fields) return nullptr;
        // The path is in map units, so the mover sits at the map's origin.
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        auto& curve = o.AddComponent<PathCurve>();
        curve.drawPath = false;
        curve.SetPath(*engine::BezierPath::FromPoints(fields->points, false));
        auto& follow = o.AddComponent<PathFollow>();
        follow.pathCurve = &curve;
        follow.endOfPathInstruction = EndOfPathInstruction::Stop;
        auto& mover = o.AddComponent<MoveEnemy>();
        mover.pathFollow = &follow;
        mover.speed = fields->speed;
        mover.useMoveAnim = fields->useMoveAnim;
        TriggerBox& box = AddTrigger(o.transform(), fields->trigger.position, fields->trigger.size);
        mover.trigger = &box.gameObject();
        engine::Handle<MoveEnemy> handle(&mover);
        box.triggerEvent.Add([handle] {
            if (MoveEnemy* m = handle.Get()) m->StartMove();
        });
        return &o;
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        auto* mover = built.GetComponent<MoveEnemy>();
        engine::GameObject* target = ctx.map.FindPlacedObject(entry.raw.value("enemy", std::string()));
        if (!mover || !target) return;
        mover->target = target;
        mover->enemy = target->GetComponent<Enemy>();
        // At the path's start before anything starts, so the enemy's recorded start is there too.
        if (const PathCurve* curve = built.GetComponent<PathCurve>())
            target->transform().SetPosition(curve->GetPointAtDistance(0.0f, EndOfPathInstruction::Stop));
    };
    return t;
}

std::optional<TriggerBoxFields> ReadTeleport(const json& raw, std::vector<MapProblem>* out) {
    const FieldReader r(raw, out);
    r.UnknownFields({"target", "trigger"});
    bool ok = true;
    if (r.Text("target").empty()) {
        r.Error("target", "needs the id of the object to move");
        ok = false;
    }
    std::optional<TriggerBoxFields> trigger = ReadTrigger(r);
    return ok ? trigger : std::nullopt;
}

MapObjectType TeleportType() {
    MapObjectType t;
    t.type = "objectTeleport";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadTeleport(entry.raw, &out);
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        const auto it = entry.raw.find("target");
        if (it != entry.raw.end() && it->is_string() && !it->get<std::string>().empty())
            out.push_back({"target", it->get<std::string>(), {}});
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const std::optional<TriggerBoxFields> trigger = ReadTeleport(entry.raw, nullptr);
        if (!trigger) return nullptr;
        // The object itself marks the destination.
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        o.transform().SetLocalPosition({entry.position, 0.0f});
        auto& teleport = o.AddComponent<MoveObjectImmediate>();
        teleport.targetTransform = &o;
        TriggerBox& box = AddTrigger(o.transform(), trigger->position - entry.position, trigger->size);
        teleport.trigger = &box.gameObject();
        engine::Handle<MoveObjectImmediate> handle(&teleport);
        box.triggerEvent.Add([handle] {
            if (MoveObjectImmediate* m = handle.Get()) m->StartMove();
        });
        return &o;
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        if (auto* teleport = built.GetComponent<MoveObjectImmediate>())
            teleport->targetObject = ctx.map.FindPlacedObject(entry.raw.value("target", std::string()));
    };
    return t;
}

template <class T>
void RegisterVerb(std::string verb, const char* wanted) {
    MapActions::Register(
        verb,
        [verb, wanted](Map& map, std::string_view id) {
            engine::GameObject* o = map.FindPlacedObject(id);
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

void RegisterEnemyMapTypes() {
    MapObjectTypes::Register(EnemyType());
    MapObjectTypes::Register(MoverType());
    MapObjectTypes::Register(TeleportType());
    RegisterVerb<MoveEnemy>("enemy.move", "enemyMover");
    RegisterVerb<MoveObjectImmediate>("object.teleport", "objectTeleport");
}

}  // namespace slowshot
