#include "combat/prop_map_types.h"
#include "combat/base_gun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/archer_trap.h"
#include "combat/character.h"
#include "combat/explosive_barrel.h"
#include "combat/hostage.h"
#include "combat/spike_trap.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/physics/box_collider_2d.h"
#include "fx/auto_transparent.h"
#include "level/camera_manager.h"
#include "level/map.h"
#include "level/map_object_types.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

using Json = nlohmann::json;
using Severity = MapProblem::Severity;

const std::vector<std::string> kVictimTypes{"enemy", "hostage", "archerTrap"};
const std::vector<std::string> kUnderTrapTypes{"enemy", "hostage"};
constexpr engine::Vec2 kCoverSize{1.5f, 3.0f};
constexpr engine::Color kCoverColor{34, 70, 40, 255};
/// Covers draw over the characters that walk behind them.
constexpr int kCoverOrder = 60;

void Error(std::vector<MapProblem>& out, std::string field, std::string message) {
    out.push_back({Severity::Error, "", "", std::move(field), std::move(message)});
}

const Json* Field(const PlacedObjectDef& entry, std::string_view name) {
    const auto it = entry.raw.find(name);
    return it == entry.raw.end() ? nullptr : &*it;
}

/// An id as the file writes it: text, or a number read as text.
std::optional<std::string> IdOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return std::nullopt;
}

void CheckBool(const PlacedObjectDef& entry, std::string_view name, std::vector<MapProblem>& out) {
    if (const Json* v = Field(entry, name); v && !v->is_boolean())
        Error(out, std::string(name), "must be true or false");
}

bool BoolOr(const PlacedObjectDef& entry, std::string_view name, bool fallback) {
    const Json* v = Field(entry, name);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void CheckIdList(const PlacedObjectDef& entry, std::string_view name, std::vector<MapProblem>& out) {
    const Json* v = Field(entry, name);
    if (!v) return;
    if (!v->is_array()) {
        Error(out, std::string(name), "must be a list of object ids");
        return;
    }
    for (size_t i = 0; i < v->size(); ++i)
        if (!IdOf((*v)[i]) || IdOf((*v)[i])->empty())
            Error(out, std::string(name) + "[" + std::to_string(i) + "]",
                  "must be the id of a placed object");
}

std::vector<std::string> IdList(const PlacedObjectDef& entry, std::string_view name) {
    std::vector<std::string> ids;
    const Json* v = Field(entry, name);
    if (!v || !v->is_array()) return ids;
    for (const Json& item : *v)
        if (auto id = IdOf(item); id && !id->empty()) ids.push_back(*id);
    return ids;
}

void ReferenceList(const PlacedObjectDef& entry, std::string_view name, const std::vector<std::string>& types,
                   std::vector<MapObjectReference>& out) {
    const Json* v = Field(entry, name);
    if (!v || !v->is_array()) return;
    for (size_t i = 0; i < v->size(); ++i)
        if (auto id = IdOf((*v)[i]); id && !id->empty())
            out.push_back({std::string(name) + "[" + std::to_string(i) + "]", *id, types});
}

bool IsNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

/// A point or size of two finite numbers.
std::optional<engine::Vec2> Pair(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !IsNumber(v[0]) || !IsNumber(v[1])) return std::nullopt;
    return engine::Vec2{v[0].get<float>(), v[1].get<float>()};
}

std::optional<engine::Color> ColorOf(const Json& v) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
    std::array<uint8_t, 4> c{0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer()) return std::nullopt;
        const long long n = v[i].get<long long>();
        if (n < 0 || n > 255) return std::nullopt;
        c[i] = static_cast<uint8_t>(n);
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}

/// The characters an entry names, found on the built objects (an enemy's may sit below its root).
std::vector<engine::Handle<Character>> LinkCharacters(const PlacedObjectDef& entry, std::string_view name,
                                                      MapBuildContext& ctx) {
    std::vector<engine::Handle<Character>> found;
    for (const std::string& id : IdList(entry, name)) {
        engine::GameObject* o = ctx.map.FindPlacedObject(id);
        Character* c = o ? o->GetComponent<Character>() : nullptr;
        if (o && !c) c = o->GetComponentInChildren<Character>(true);
        if (c)
            found.emplace_back(c);
        else
            engine::Log::Warning(ctx.def.file + ": objects '" + entry.id + "': " + std::string(name) +
                                 ": \"" + id + "\" was not built as a character");
    }
    return found;
}

// --- barrel ----------------------------------------------------------------------------------

MapObjectType BarrelType() {
    MapObjectType t;
    t.type = "barrel";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"characters", "barrels"}, out);
        CheckIdList(entry, "characters", out);
        CheckIdList(entry, "barrels", out);
        for (const std::string& id : IdList(entry, "barrels"))
            if (id == entry.id) Error(out, "barrels", "a barrel cannot name itself");
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        return &ExplosiveBarrel::Create(entry.id, &ctx.parent, entry.position).gameObject();
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        ReferenceList(entry, "characters", kVictimTypes, out);
        ReferenceList(entry, "barrels", {"barrel"}, out);
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        ExplosiveBarrel* barrel = built.GetComponent<ExplosiveBarrel>();
        if (!barrel) return;
        barrel->characters = LinkCharacters(entry, "characters", ctx);
        barrel->barrels.clear();
        for (const std::string& id : IdList(entry, "barrels")) {
            engine::GameObject* o = ctx.map.FindPlacedObject(id);
            ExplosiveBarrel* other = o ? o->GetComponent<ExplosiveBarrel>() : nullptr;
            if (other && other != barrel) barrel->barrels.emplace_back(other);
        }
    };
    return t;
}

// --- hostage ---------------------------------------------------------------------------------

void CheckHeadHeight(const PlacedObjectDef& entry, float bottom, float top, std::vector<MapProblem>& out) {
    const Json* v = Field(entry, "headHeight");
    if (!v) return;
    if (!IsNumber(*v) || !(v->get<double>() >= bottom && v->get<double>() <= top)) {
        char range[64];
        std::snprintf(range, sizeof range, "%.2f to %.2f", static_cast<double>(bottom),
                      static_cast<double>(top));
        Error(
            out, "headHeight",
            std::string("must be a number within the character's height (") + range + " above its position)");
    }
}

MapObjectType HostageType() {
    MapObjectType t;
    t.type = "hostage";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"flip", "headHeight"}, out);
        CheckBool(entry, "flip", out);
        CheckHeadHeight(entry, Hostage::kBottom, Hostage::kTop, out);
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        std::optional<float> head;
        if (const Json* v = Field(entry, "headHeight"); v && IsNumber(*v)) head = v->get<float>();
        return &Hostage::Create(entry.id, &ctx.parent, entry.position, BoolOr(entry, "flip", false), head)
                    .gameObject();
    };
    return t;
}

// --- spike trap ------------------------------------------------------------------------------

MapObjectType SpikeTrapType() {
    MapObjectType t;
    t.type = "spikeTrap";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"weight", "characters"}, out);
        if (const Json* v = Field(entry, "weight"); v && !Pair(*v))
            Error(out, "weight", "must be an offset [dx, dy] of two numbers");
        CheckIdList(entry, "characters", out);
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        engine::Vec2 weight{0.0f, -0.8f};
        if (const Json* v = Field(entry, "weight"))
            if (auto p = Pair(*v)) weight = *p;
        return &SpikeTrap::Create(entry.id, &ctx.parent, entry.position, weight).gameObject();
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        ReferenceList(entry, "characters", kUnderTrapTypes, out);
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        if (SpikeTrap* trap = built.GetComponent<SpikeTrap>())
            trap->characters = LinkCharacters(entry, "characters", ctx);
    };
    return t;
}

// --- archer trap -----------------------------------------------------------------------------

std::string GunName(const PlacedObjectDef& entry) {
    const Json* v = Field(entry, "gun");
    return v && v->is_string() ? v->get<std::string>() : std::string(ArcherTrap::kDefaultGun);
}

bool IsKnownSound(std::string_view name) {
    return std::find(sounds::kScene.begin(), sounds::kScene.end(), name) != sounds::kScene.end() ||
           std::find(sounds::kGame.begin(), sounds::kGame.end(), name) != sounds::kGame.end();
}

MapObjectType ArcherTrapType() {
    MapObjectType t;
    t.type = "archerTrap";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"target", "characters", "gun", "flip", "shootSound"}, out);
        const Json* target = Field(entry, "target");
        if (!target)
            Error(out, "target", "an archer trap needs the id of the object it shoots at");
        else if (!IdOf(*target) || IdOf(*target)->empty())
            Error(out, "target", "must be the id of a placed object");
        else if (*IdOf(*target) == entry.id)
            Error(out, "target", "an archer trap cannot shoot at itself");
        CheckIdList(entry, "characters", out);
        CheckBool(entry, "flip", out);
        if (const Json* v = Field(entry, "gun")) {
            const auto id = v->is_string() ? ItemIDFromName(v->get<std::string>()) : std::nullopt;
            if (!id || !IsWeaponItem(*id))
                Error(out, "gun", "must name a weapon (an ItemID such as WEAPON_TRAP_BOW)");
        }
        if (const Json* v = Field(entry, "shootSound")) {
            if (!v->is_string())
                Error(out, "shootSound", "must be a sound name or \"\"");
            else if (!v->get<std::string>().empty() && !IsKnownSound(v->get<std::string>()))
                Error(out, "shootSound", "\"" + v->get<std::string>() + "\" is not a sound the game knows");
        }
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const ItemID gun = ItemIDFromName(GunName(entry)).value_or(ItemID::WEAPON_TRAP_BOW);
        ArcherTrap& trap =
            ArcherTrap::Create(entry.id, &ctx.parent, entry.position, gun, BoolOr(entry, "flip", false));
        if (const Json* v = Field(entry, "shootSound"); v && v->is_string())
            trap.shootSoundName = v->get<std::string>();
        return &trap.gameObject();
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        if (const Json* v = Field(entry, "target"))
            if (auto id = IdOf(*v); id && !id->empty()) out.push_back({"target", *id, {}});
        ReferenceList(entry, "characters", kUnderTrapTypes, out);
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        ArcherTrap* trap = built.GetComponent<ArcherTrap>();
        if (!trap) return;
        if (const Json* v = Field(entry, "target"))
            if (auto id = IdOf(*v)) trap->objTarget = ctx.map.FindPlacedObject(*id);
        trap->characters = LinkCharacters(entry, "characters", ctx);
    };
    t.checkContent = [](const PlacedObjectDef& entry, std::vector<MapProblem>& out) {
        const std::string name = GunName(entry);
        const auto id = ItemIDFromName(name);
        // An unknown name is validate's to report.
        if (!id) return;
        if (std::string why = MissingWeaponRecord(*id); !why.empty()) Error(out, "gun", std::move(why));
    };
    return t;
}

// --- cover -----------------------------------------------------------------------------------

MapObjectType CoverType() {
    MapObjectType t;
    t.type = "cover";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"size", "color"}, out);
        if (const Json* v = Field(entry, "size")) {
            const auto size = Pair(*v);
            if (!size || !(size->x > 0.0f) || !(size->y > 0.0f))
                Error(out, "size", "must be [width, height], both above 0");
        }
        if (const Json* v = Field(entry, "color"); v && !ColorOf(*v))
            Error(out, "color", "must be [r, g, b] or [r, g, b, a], whole numbers 0 to 255");
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        engine::Vec2 size = kCoverSize;
        if (const Json* v = Field(entry, "size"))
            if (auto s = Pair(*v)) size = *s;
        engine::Color color = kCoverColor;
        if (const Json* v = Field(entry, "color"))
            if (auto c = ColorOf(*v)) color = *c;
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        o.transform().SetLocalPosition(engine::Vec3{entry.position, 0.0f});
        // Nothing aims at this layer: the aim line neither stops nor bounces on a cover.
        o.SetLayer(engine::Layers::NameToLayer(StrLayer::IgnoreRaycast));
        const engine::Vec2 h = size * 0.5f;
        auto& picture = o.AddComponent<engine::SpriteRenderer>(std::vector<engine::Shape>{
            engine::Shape::MakePolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}})});
        picture.color = color;
        picture.order = kCoverOrder;
        auto& zone = o.AddComponent<engine::BoxCollider2D>(size);
        zone.SetIsTrigger(true);
        o.AddComponent<AutoTransparent>().renderer = &picture;
        return &o;
    };
    return t;
}

}  // namespace

void RegisterPropMapTypes() {
    MapObjectTypes::Register(BarrelType());
    MapObjectTypes::Register(HostageType());
    MapObjectTypes::Register(SpikeTrapType());
    MapObjectTypes::Register(ArcherTrapType());
    MapObjectTypes::Register(CoverType());
}

}  // namespace slowshot
