/*
 * Defines the map object types for barrels, hostages, spike traps, archer traps and covers, each
 * as a set of callbacks over one entry's JSON. The validate callbacks report problems without
 * building anything, and the build callbacks create the object. Types that name other objects also
 * list those ids as references and resolve them in link, which looks up built objects by id and so
 * needs them to exist already. RegisterPropMapTypes hands the types to MapObjectTypes and has to
 * run before a map that uses them is loaded.
 */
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

using engine::JsonReader;
using Json = engine::JsonValue;
using Severity = MapProblem::Severity;

// Barrels may name archer traps among their characters; spike traps and archer traps are held to
// the shorter list below.
const std::vector<std::string> kVictimTypes{"enemy", "hostage", "archerTrap"};
const std::vector<std::string> kUnderTrapTypes{"enemy", "hostage"};
constexpr engine::Vec2 kCoverSize{1.5f, 3.0f};
constexpr engine::Color kCoverColor{34, 70, 40, 255};
/// Covers draw over the characters that walk behind them.
constexpr int kCoverOrder = 60;

// The validates read an entry with the map files' reader (MapEntryReader) and hand what it found to
// their list; the builds read entries the load has checked, taking what is well formed.

/// Checks `entry` with a reader of its own and appends what it found to `out`.
template <class Check>
void Validate(const PlacedObjectDef& entry, std::vector<MapProblem>& out, Check&& check) {
    JsonReader r = MapEntryReader();
    check(r, entry.raw);
    // Failures gather in `r` while the check runs, so they are handed over only after it has
    // finished.
    TakeMapProblems(r, out);
}

/// An id as the file writes it: text, or a whole number read as text.
std::optional<std::string> IdOf(const Json& value) {
    if (value.IsString()) return value.AsString();
    // The number 7 and the text "7" both give "7", so either spelling names the same object. An
    // integer with no 64-bit value keeps its JSON text; fractions, booleans and null give no id.
    if (value.IsInteger()) return value.ToInt64() ? std::to_string(*value.ToInt64()) : value.Dump();
    return std::nullopt;
}

void CheckBool(JsonReader& r, const Json& raw, std::string_view name) {
    // The value is thrown away: this call is made for the problems the reader records. The builds
    // read the flag again with the BoolOr below.
    bool ignored = false;
    r.BoolOr(raw, "", name, ignored);
}

bool BoolOr(const PlacedObjectDef& entry, std::string_view name, bool fallback) {
    // A missing field and one of the wrong type both give the fallback, so the caller cannot tell
    // them apart.
    const Json& v = entry.raw[name];
    return v.IsBool() ? v.AsBool() : fallback;
}

void CheckIdList(JsonReader& r, const Json& raw, std::string_view name) {
    const Json* v = raw.Find(name);
    // The list is optional, so leaving it out is no problem. A value that is not a list gets one
    // failure and ends the check.
    if (!v) return;
    if (!v->IsArray()) return void(r.Fail(name, "must be a list of object ids"));
    // Each bad element is reported under its own index, so one pass shows the author every wrong
    // id.
    for (size_t i = 0; i < v->size(); ++i)
        if (!IdOf((*v)[i]) || IdOf((*v)[i])->empty())
            r.Fail(JsonReader::At(name, i), "must be the id of a placed object");
}

std::vector<std::string> IdList(const PlacedObjectDef& entry, std::string_view name) {
    std::vector<std::string> ids;
    // Unusable items are skipped and the rest keep their order: ["a", "", 7, true] gives "a" and
    // "7". Duplicates are kept.
    for (const Json& item : entry.raw[name].Elements())
        if (auto id = IdOf(item); id && !id->empty()) ids.push_back(*id);
    return ids;
}

void ReferenceList(const PlacedObjectDef& entry, std::string_view name, const std::vector<std::string>& types,
                   std::vector<MapObjectReference>& out) {
    const auto items = entry.raw[name].Elements();
    // The index is the item's place in the file, not among the usable ids: in ["a", "", "b"], "b"
    // is listed at index 2, so a message points at the right element.
    for (size_t i = 0; i < items.size(); ++i)
        if (auto id = IdOf(items[i]); id && !id->empty())
            out.push_back({JsonReader::At(name, i), *id, types});
}

/// A point or size of two finite numbers.
std::optional<engine::Vec2> Pair(const Json& v) {
    // Only x and y of the point are used.
    if (const auto p = JsonReader::ToPoint(v)) return p->xy();
    return std::nullopt;
}

/// The characters an entry names, found on the built objects (an enemy's may sit below its root).
std::vector<engine::Handle<Character>> LinkCharacters(const PlacedObjectDef& entry, std::string_view name,
                                                      MapBuildContext& ctx) {
    std::vector<engine::Handle<Character>> found;
    // An id that leads to no character is logged and left out, so the result can be shorter than
    // the list in the file and positions in the two need not match.
    for (const std::string& id : IdList(entry, name)) {
        engine::GameObject* o = ctx.map.FindPlacedObject(id);
        Character* c = o ? o->GetComponent<Character>() : nullptr;
        // Searched only when the root has no Character of its own, so a component on the root wins
        // over one below it.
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
        Validate(entry, out, [&](JsonReader& r, const Json& raw) {
            WarnUnknownObjectFields(r, raw, {"characters", "barrels"});
            CheckIdList(r, raw, "characters");
            CheckIdList(r, raw, "barrels");
            // Going through IdList means a numeric id is compared in its text form, as entry.id is
            // text. The failure is reported on the whole list, not on one index.
            for (const std::string& id : IdList(entry, "barrels"))
                if (id == entry.id) r.Fail("barrels", "a barrel cannot name itself");
        });
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        return &ExplosiveBarrel::Create(entry.id, &ctx.parent, entry.position).gameObject();
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        ReferenceList(entry, "characters", kVictimTypes, out);
        // Barrels can set off only other barrels through this list, so any other type named here
        // is a wrong reference.
        ReferenceList(entry, "barrels", {"barrel"}, out);
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        ExplosiveBarrel* barrel = built.GetComponent<ExplosiveBarrel>();
        if (!barrel) return;
        barrel->characters = LinkCharacters(entry, "characters", ctx);
        // Linking replaces the list instead of adding to it, so running it twice does not double
        // the entries.
        barrel->barrels.clear();
        for (const std::string& id : IdList(entry, "barrels")) {
            engine::GameObject* o = ctx.map.FindPlacedObject(id);
            ExplosiveBarrel* other = o ? o->GetComponent<ExplosiveBarrel>() : nullptr;
            // Ids that are not barrels are dropped without a message, and so is the barrel itself.
            // Two barrels may still name each other, so code that follows these links has to cope
            // with a circle.
            if (other && other != barrel) barrel->barrels.emplace_back(other);
        }
    };
    return t;
}

// --- hostage ---------------------------------------------------------------------------------

void CheckHeadHeight(JsonReader& r, const Json& raw, float bottom, float top) {
    const Json* v = raw.Find("headHeight");
    if (!v) return;
    // Both ends of the range are allowed. The range test is negated so that NaN, which fails every
    // comparison, is reported as well.
    if (!v->IsNumber() || !(v->AsDouble() >= bottom && v->AsDouble() <= top)) {
        char range[64];
        std::snprintf(range, sizeof range, "%.2f to %.2f", static_cast<double>(bottom),
                      static_cast<double>(top));
        r.Fail("headHeight", std::string("must be a number within the character's height (") + range +
                                 " above its position)");
    }
}

MapObjectType HostageType() {
    MapObjectType t;
    t.type = "hostage";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        Validate(entry, out, [](JsonReader& r, const Json& raw) {
            WarnUnknownObjectFields(r, raw, {"flip", "headHeight"});
            CheckBool(r, raw, "flip");
            CheckHeadHeight(r, raw, Hostage::kBottom, Hostage::kTop);
        });
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        // Stays empty when the map gives no height, which lets Create tell "not given" apart from
        // any number.
        std::optional<float> head;
        if (const Json& v = entry.raw["headHeight"]; v.IsNumber()) head = static_cast<float>(v.AsDouble());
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
        Validate(entry, out, [](JsonReader& r, const Json& raw) {
            WarnUnknownObjectFields(r, raw, {"weight", "characters"});
            // Leaving the weight out is fine; only a value that is present but not a pair is
            // reported.
            if (const Json* v = raw.Find("weight"); v && !Pair(*v))
                r.Fail("weight", "must be an offset [dx, dy] of two numbers");
            CheckIdList(r, raw, "characters");
        });
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        // The offset used when the map gives none: straight below the trap's position by 0.8
        // units.
        engine::Vec2 weight{0.0f, -0.8f};
        if (auto p = Pair(entry.raw["weight"])) weight = *p;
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
    // The default also covers a value that is not text, but validate reports that case, so in a
    // checked map it stands for a missing field.
    const Json& v = entry.raw["gun"];
    return v.IsString() ? v.AsString() : std::string(ArcherTrap::kDefaultGun);
}

bool IsKnownSound(std::string_view name) {
    // A name found in either sound list is accepted.
    return std::find(sounds::kScene.begin(), sounds::kScene.end(), name) != sounds::kScene.end() ||
           std::find(sounds::kGame.begin(), sounds::kGame.end(), name) != sounds::kGame.end();
}

MapObjectType ArcherTrapType() {
    MapObjectType t;
    t.type = "archerTrap";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        Validate(entry, out, [&](JsonReader& r, const Json& raw) {
            WarnUnknownObjectFields(r, raw, {"target", "characters", "gun", "flip", "shootSound"});
            const Json* target = raw.Find("target");
            // The order of these tests matters: the later ones dereference the pointer and the id
            // that the earlier ones have shown to exist. At most one failure is reported for the
            // target.
            if (!target)
                r.Fail("target", "an archer trap needs the id of the object it shoots at");
            else if (!IdOf(*target) || IdOf(*target)->empty())
                r.Fail("target", "must be the id of a placed object");
            else if (*IdOf(*target) == entry.id)
                r.Fail("target", "an archer trap cannot shoot at itself");
            CheckIdList(r, raw, "characters");
            CheckBool(r, raw, "flip");
            if (const Json* v = raw.Find("gun")) {
                // Text that names no item and a value that is not text both end up without an id,
                // so they share one message with items that are not weapons.
                const auto id = v->IsString() ? ItemIDFromName(v->AsString()) : std::nullopt;
                if (!id || !IsWeaponItem(*id))
                    r.Fail("gun", "must name a weapon (an ItemID such as WEAPON_TRAP_BOW)");
            }
            // An empty name is accepted without a lookup; any other text has to be in one of the
            // sound lists.
            if (const Json* v = raw.Find("shootSound")) {
                if (!v->IsString())
                    r.Fail("shootSound", "must be a sound name or \"\"");
                else if (!v->AsString().empty() && !IsKnownSound(v->AsString()))
                    r.Fail("shootSound", "\"" + v->AsString() + "\" is not a sound the game knows");
            }
        });
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        // Falls back to the trap bow if the name matches no item, so Create is given an item in
        // every case.
        const ItemID gun = ItemIDFromName(GunName(entry)).value_or(ItemID::WEAPON_TRAP_BOW);
        ArcherTrap& trap =
            ArcherTrap::Create(entry.id, &ctx.parent, entry.position, gun, BoolOr(entry, "flip", false));
        // Set only when the map gives text, so a missing field leaves the trap's own sound name in
        // place, while "" replaces it.
        if (const Json& v = entry.raw["shootSound"]; v.IsString()) trap.shootSoundName = v.AsString();
        return &trap.gameObject();
    };
    t.references = [](const PlacedObjectDef& entry, std::vector<MapObjectReference>& out) {
        // The target is listed with an empty type list, unlike the characters, which must be
        // enemies or hostages.
        if (auto id = IdOf(entry.raw["target"]); id && !id->empty()) out.push_back({"target", *id, {}});
        ReferenceList(entry, "characters", kUnderTrapTypes, out);
    };
    t.link = [](const PlacedObjectDef& entry, engine::GameObject& built, MapBuildContext& ctx) {
        ArcherTrap* trap = built.GetComponent<ArcherTrap>();
        if (!trap) return;
        // The target is looked up as a plain game object, so unlike the characters it needs no
        // Character component.
        if (auto id = IdOf(entry.raw["target"])) trap->objTarget = ctx.map.FindPlacedObject(*id);
        trap->characters = LinkCharacters(entry, "characters", ctx);
    };
    t.checkContent = [](const PlacedObjectDef& entry, std::vector<MapProblem>& out) {
        // GunName supplies the default as well, so an entry that names no gun still has its
        // weapon's record checked.
        const std::string name = GunName(entry);
        const auto id = ItemIDFromName(name);
        // An unknown name is validate's to report.
        if (!id) return;
        // The text says what is missing and becomes the problem's message; an empty one means
        // there is nothing to report.
        if (std::string why = MissingWeaponRecord(*id); !why.empty())
            out.push_back({Severity::Error, "", "", "gun", std::move(why)});
    };
    return t;
}

// --- cover -----------------------------------------------------------------------------------

MapObjectType CoverType() {
    MapObjectType t;
    t.type = "cover";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        Validate(entry, out, [](JsonReader& r, const Json& raw) {
            WarnUnknownObjectFields(r, raw, {"size", "color"});
            if (const Json* v = raw.Find("size")) {
                const auto size = Pair(*v);
                // Negated comparisons turn away NaN along with zero and negative sides. The pair
                // is tested first because the sides are read through it.
                if (!size || !(size->x > 0.0f) || !(size->y > 0.0f))
                    r.Fail("size", "must be [width, height], both above 0");
            }
            if (const Json* v = raw.Find("color"); v && !JsonReader::ToColorBytes(*v))
                r.Fail("color", "must be [r, g, b] or [r, g, b, a], whole numbers 0 to 255");
        });
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        engine::Vec2 size = kCoverSize;
        // Size and colour are replaced independently, so an entry may give one and keep the
        // default of the other.
        if (auto s = Pair(entry.raw["size"])) size = *s;
        engine::Color color = kCoverColor;
        if (auto c = JsonReader::ToColorBytes(entry.raw["color"])) color = *c;
        engine::GameObject& o = engine::GameObject::Create(entry.id, &ctx.parent);
        o.transform().SetLocalPosition(engine::Vec3{entry.position, 0.0f});
        // Nothing aims at this layer: the aim line neither stops nor bounces on a cover.
        o.SetLayer(engine::Layers::NameToLayer(StrLayer::IgnoreRaycast));
        // The corners are laid out around the entry's position: the default 1.5 by 3 cover reaches
        // 0.75 to each side and 1.5 up and down. The collider takes the full size, so picture and
        // trigger zone match.
        const engine::Vec2 h = size * 0.5f;
        auto& picture = o.AddComponent<engine::SpriteRenderer>(std::vector<engine::Shape>{
            engine::Shape::MakePolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}})});
        picture.color = color;
        picture.order = kCoverOrder;
        auto& zone = o.AddComponent<engine::BoxCollider2D>(size);
        zone.SetIsTrigger(true);
        // AutoTransparent is given the renderer's address, so the renderer has to be added first
        // and stay on the object for as long as this component uses it.
        o.AddComponent<AutoTransparent>().renderer = &picture;
        return &o;
    };
    return t;
}

}  // namespace

// A type made above takes effect only once it is registered here, so a new prop needs a line of
// its own.
void RegisterPropMapTypes() {
    MapObjectTypes::Register(BarrelType());
    MapObjectTypes::Register(HostageType());
    MapObjectTypes::Register(SpikeTrapType());
    MapObjectTypes::Register(ArcherTrapType());
    MapObjectTypes::Register(CoverType());
}

}  // namespace slowshot
