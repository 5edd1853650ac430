/*
 * Connects bosses to the map format: it reads a "boss" entry into a BossConfig, builds the boss
 * from it and lets maps stage boss states. ReadBossEntry is the one reader behind validation,
 * content checks and building, so all three see the same values and defaults. Only validation asks
 * for the problems; the other two pass null and work with what could be read. The kind in the
 * entry selects a registered BossKind, which supplies the own fields, the default weapon and the
 * function that builds the boss. RegisterBossMapTypes has to run before boss entries are read,
 * because it fills that registry.
 */
#include "combat/boss_map_types.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "combat/base_gun.h"
#include "combat/boss_base.h"
#include "combat/boss_route.h"
#include "common/sound_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_object_types.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

using engine::JsonReader;
using Json = engine::JsonValue;
using Severity = MapProblem::Severity;

constexpr int kMaxHealth = 100000;

// Null for a missing kind, one that is not a string and one that is not registered; ReadBossEntry
// looks at the field again to tell a missing kind from a wrong one.
const BossKind* KindOf(const Json& raw) {
    const Json* kind = raw.Find("kind");
    return kind && kind->IsString() ? BossKinds::Find(kind->AsString()) : nullptr;
}

// Quoted and separated by commas for the error texts, in the registry's sorted order: "gunman",
// "laser".
std::string KindList() {
    std::string list;
    for (const std::string& n : BossKinds::Names()) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    return list;
}

bool IsKnownSound(std::string_view name) {
    return std::find(sounds::kScene.begin(), sounds::kScene.end(), name) != sounds::kScene.end() ||
           std::find(sounds::kGame.begin(), sounds::kGame.end(), name) != sounds::kGame.end();
}

/// A whole number from `least` to `most` into `out`, else an error and `out` unchanged.
void WholeNumber(JsonReader& r, const Json& raw, const char* field, int least, int most, int& out) {
    const Json* v = raw.Find(field);
    // An absent field is no error; `out` keeps the default it came with.
    if (!v) return;
    // For health, 250 is taken, while 0, 100001 or a text is reported and the default of 100
    // stays.
    if (const auto n = v->ToInt64(); n && *n >= least && *n <= most) {
        out = static_cast<int>(*n);
        return;
    }
    r.Fail(field, "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
}

/// A finite number above 0 into `out`, else an error.
void PositiveNumber(JsonReader& r, const Json& raw, const char* field, float& out) {
    const Json* v = raw.Find(field);
    if (!v) return;
    // As with whole numbers, a refused value leaves the default in place: a smoothTime of 0 is
    // reported and 0.3 stays.
    if (v->IsNumber() && std::isfinite(v->AsDouble()) && v->AsDouble() > 0.0) {
        out = static_cast<float>(v->AsDouble());
        return;
    }
    r.Fail(field, "must be a number above 0");
}

// The map's boss's entry, when the header names one placed in the map.
const PlacedObjectDef* BossEntryOf(const MapDef& def) {
    for (const PlacedObjectDef& o : def.objects)
        if (!def.boss.empty() && o.id == def.boss) return &o;
    return nullptr;
}

// Returns the problem as text, or an empty string when there is none. It needs the whole map,
// because the valid range depends on the kind of the boss that the map's header names.
std::string CheckStateArgument(const MapDef& def, std::string_view argument) {
    int id = -1;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
    // The whole argument must be used up: "12" passes, "12x" stops at the x, "-1" is below 0, and
    // an empty argument holds no number.
    if (ec != std::errc() || end != argument.data() + argument.size() || id < 0)
        return "\"boss.state\" needs a state id, a whole number 0 or above; \"" + std::string(argument) +
               "\" is none";
    const PlacedObjectDef* entry = BossEntryOf(def);
    if (!entry) return "\"boss.state\" stages the map's boss, but the map has none";
    const BossKind* kind = KindOf(entry->raw);
    if (!kind) return "";  // the entry's own check names the kind
    // The laser boss has 14 states, so 13 passes and 14 is answered with "states 0 to 13".
    if (id >= kind->stateCount)
        return "the " + kind->kind + " boss has states 0 to " + std::to_string(kind->stateCount - 1) + "; " +
               std::to_string(id) + " is none of them";
    return "";
}

MapObjectType BossType() {
    MapObjectType t;
    t.type = "boss";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        ReadBossEntry(entry.raw, &out);
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        const BossConfig config = ReadBossEntry(entry.raw, nullptr);
        const BossKind* kind = BossKinds::Find(config.kind);
        // An entry with a bad kind reaches this point with config.kind empty. It is logged and
        // left out, and the null tells the caller that no object was made.
        if (!kind || !kind->create) {
            engine::Log::Warning(ctx.def.file + ": " + entry.id + ": no boss of kind \"" + config.kind +
                                 "\"; not built");
            return nullptr;
        }
        return &kind->create(entry.id, &ctx.parent, entry.position, config, nullptr).gameObject();
    };
    t.checkContent = [](const PlacedObjectDef& entry, std::vector<MapProblem>& out) {
        const BossConfig c = ReadBossEntry(entry.raw, nullptr);
        const BossKind* kind = BossKinds::Find(c.kind);
        // The entry's own gun comes first, then the kind's default. If neither names one, as with
        // a laser boss whose entry gives no gun, there is no weapon record to look for.
        const ItemID gun = c.gun != ItemID::None ? c.gun : kind ? kind->defaultGun : ItemID::None;
        if (gun == ItemID::None) return;
        if (std::string why = MissingWeaponRecord(gun); !why.empty())
            out.push_back({Severity::Error, "", "", "gun", std::move(why)});
    };
    return t;
}

}  // namespace

// Always returns a config: a bad field is reported and keeps its default, and reading goes on, so
// one pass collects the problems of the whole entry. With `out` null the problems are dropped.
BossConfig ReadBossEntry(const Json& raw, std::vector<MapProblem>* out) {
    JsonReader r = MapEntryReader();
    BossConfig c;
    c.raw = raw;
    const BossKind* kind = KindOf(raw);
    const Json* kindField = raw.Find("kind");
    if (!kindField)
        r.Fail("kind", "needs the boss's kind: one of " + KindList());
    else if (!kind)
        r.Fail("kind", "must be one of " + KindList());
    else
        c.kind = kind->kind;

    // Shared fields, then the ones common to every placed object and the kind's own.
    std::vector<std::string_view> alsoKnown{"type", "id", "position"};
    // These are views into the strings of the registered kind, which outlive this call. With an
    // unknown kind its own fields cannot be told from misspelt ones, so they are not added.
    if (kind) alsoKnown.insert(alsoKnown.end(), kind->ownFields.begin(), kind->ownFields.end());
    r.UnknownFields(raw, "",
                    {"kind", "health", "flip", "delayFire", "smoothTime", "gun", "shootSound", "headHeight"},
                    alsoKnown);

    WholeNumber(r, raw, "health", 1, kMaxHealth, c.health);
    r.BoolOr(raw, "", "flip", c.flip);
    WholeNumber(r, raw, "delayFire", 0, 1000, c.delayFire);
    PositiveNumber(r, raw, "smoothTime", c.smoothTime);
    if (const Json* gun = raw.Find("gun")) {
        // A value that is not a string, an unknown name and an item that is no weapon all end in
        // the same error; c.gun then stays None, which means the kind's weapon.
        const std::optional<ItemID> id = gun->IsString() ? ItemIDFromName(gun->AsString()) : std::nullopt;
        if (id && IsWeaponItem(*id))
            c.gun = *id;
        else
            r.Fail("gun", "must name a weapon item (\"WEAPON_BOSS_1_1\", ...)");
    }
    r.StringOr(raw, "", "shootSound", c.shootSound);
    if (!c.shootSound.empty() && !IsKnownSound(c.shootSound)) {
        r.Fail("shootSound", "\"" + c.shootSound + "\" is not a sound of the game");
        // Emptied so that the kind's own sound is used instead of a name the game does not have.
        c.shootSound.clear();
    }
    if (const Json* h = raw.Find("headHeight")) {
        if (h->IsNumber() && std::isfinite(h->AsDouble()) && h->AsDouble() > 0.0)
            c.headHeight = static_cast<float>(h->AsDouble());
        else
            r.Fail("headHeight", "must be a number above 0 (the head's height above the boss's position)");
    }
    // Runs before the problems are handed over, so what the kind finds in its own fields is
    // reported with the rest.
    if (kind && kind->validate) kind->validate(r, raw);
    if (out) TakeMapProblems(r, *out);
    return c;
}

void RegisterBossMapTypes() {
    RegisterBossKinds();
    MapObjectTypes::Register(BossType());
    MapActions::Register(
        "boss.state",
        [](Map& map, std::string_view argument) {
            // The boss is looked up when the action runs, not when it is registered, so one
            // handler serves every map.
            UpdateMonoBeha* behaviour = map.boss();
            BossBase* boss = behaviour ? behaviour->gameObject().GetComponent<BossBase>() : nullptr;
            int id = -1;
            // Parsed again because the action receives only the text. The range is not tested
            // here: the number goes to the boss's own ChangeState, which decides what to do with
            // an id outside its states.
            const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
            if (!boss || ec != std::errc() || end != argument.data() + argument.size()) {
                engine::Log::Warning(map.file + ": boss.state:" + std::string(argument) +
                                     (boss ? ": not a state id" : ": the map has no boss") +
                                     "; nothing changes");
                return;
            }
            boss->ChangeState(id);
        },
        MapActionArgument::Text);
    MapActions::SetArgumentCheck("boss.state", CheckStateArgument);
    RegisterBossScriptActions();
}

}  // namespace slowshot
