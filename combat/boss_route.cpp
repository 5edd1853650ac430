/*
 * Turns the scripted lists of a boss's map entry into routes, state steps and strike points, and
 * carries the boss along those routes. ReadBossScript parses and reports; AdoptBossScript parses
 * the entry for the game, builds one BossPathMover per route and gives the lists to the
 * BossTraveller. The registered actions find the map's boss and pass an index to a mover or to the
 * traveller. A started mover advances its PathFollow, copies the follower's position to the boss
 * and leaves the animations to the traveller, until the follower's completion event closes the
 * route.
 */
#include "combat/boss_route.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "combat/base_skeleton.h"
#include "combat/boss_base.h"
#include "combat/boss_map_types.h"
#include "combat/player.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_def.h"
#include "level/map_object_types.h"
#include "level/path_curve.h"

namespace slowshot {
namespace {

using Json = engine::JsonValue;
using engine::JsonReader;

// The position in `states` is the id later handed to PlayAnim, so the names must stand in EState
// order. The third name gives 2; a non-string or an unknown name gives -1.
int StateIndex(std::span<const std::string_view> states, const Json& v) {
    if (!v.IsString()) return -1;
    const auto it = std::find(states.begin(), states.end(), v.AsString());
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

std::string StateList(std::span<const std::string_view> states) {
    std::string list;
    for (std::string_view s : states) list += (list.empty() ? "\"" : ", \"") + std::string(s) + "\"";
    return list;
}

/// "states" and "loops" of `o` at `path` (loops: one bool per state, false when left out).
std::vector<BossStateStep> ReadSteps(JsonReader& r, const Json& o, const std::string& path, const char* key,
                                     std::span<const std::string_view> states) {
    std::vector<BossStateStep> steps;
    const Json* names = r.ArrayOr(o, path, key);
    const Json* loops = r.ArrayOr(o, path, "loops");
    if (!names) return steps;
    if (loops && loops->size() != names->size())
        r.Fail(JsonReader::Join(path, "loops"),
               "needs one true or false per state of \"" + std::string(key) + "\"");
    for (std::size_t i = 0; i < names->size(); ++i) {
        const int id = StateIndex(states, (*names)[i]);
        if (id < 0) {
            r.Fail(JsonReader::At(JsonReader::Join(path, key), i), "must be one of " + StateList(states));
            // Flags are looked up by the source index i, so a dropped name does not shift them: if
            // entry 1 of three is unknown, entry 2 still takes loops[2].
            continue;
        }
        bool loop = false;
        if (loops && i < loops->size()) {
            if ((*loops)[i].IsBool())
                loop = (*loops)[i].AsBool();
            else
                r.Fail(JsonReader::At(JsonReader::Join(path, "loops"), i), "must be true or false");
        }
        steps.push_back({id, loop});
    }
    return steps;
}

// Only a shape that leaves no path to follow gives nullopt. A bad speed, animation or end state is
// reported and the route is kept without it.
std::optional<BossRoute> ReadRoute(JsonReader& r, const Json& o, const std::string& path,
                                   std::span<const std::string_view> states, bool travelAnim) {
    if (!o.IsObject()) {
        r.Fail(path, "must be an object with \"points\"");
        return std::nullopt;
    }
    std::initializer_list<std::string_view> known{"points",    "speed", "useMoveAnim",
                                                  "endStates", "loops", "anim"};
    r.UnknownFields(o, path, known);
    BossRoute route;
    // Four points make one piece and seven make two; five fail, since (5 - 1) % 3 is 1. The
    // minimum of four also stops a single point, which would pass the modulo test.
    const Json* points = r.ReadArray(o, path, "points");
    // A cubic Bezier path: a start and three points per piece.
    if (!points || points->size() < 4 || (points->size() - 1) % 3 != 0) {
        r.Fail(JsonReader::Join(path, "points"), "needs 1 + 3n points [x, y] (a Bezier path)");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
        const auto p = JsonReader::ToPoint((*points)[i]);
        if (!p) {
            r.Fail(JsonReader::At(JsonReader::Join(path, "points"), i), "must be a point [x, y]");
            // One bad point rejects the whole route: leaving it out would break the 1 + 3n count
            // and regroup the points after it.
            return std::nullopt;
        }
        route.points.push_back(*p);
    }
    // The negated comparison also refuses NaN, which `speed <= 0` would let through. The fallback
    // of 3 equals BossRoute's own default.
    if (r.FloatOr(o, path, "speed", route.speed) && !(route.speed > 0.0f)) {
        r.Fail(JsonReader::Join(path, "speed"), "must be a number above 0");
        route.speed = 3.0f;
    }
    r.BoolOr(o, path, "useMoveAnim", route.useMoveAnim);
    route.endStates = ReadSteps(r, o, path, "endStates", states);
    if (const Json* anim = o.Find("anim")) {
        // A failed lookup leaves -1, which already means the boss's own animation, so the route
        // stays usable after the report.
        route.anim = travelAnim ? StateIndex(states, *anim) : -1;
        if (route.anim < 0)
            r.Fail(JsonReader::Join(path, "anim"), travelAnim ? "must be one of " + StateList(states)
                                                              : "this boss picks its own travel animations");
    }
    return route;
}

/// The boss entry of the map, when the header names one.
const Json* BossRaw(const MapDef& def) {
    // The test for an empty header name keeps an object without an id from passing as the boss.
    // The first match wins.
    for (const PlacedObjectDef& o : def.objects)
        if (!def.boss.empty() && o.id == def.boss) return &o.raw;
    return nullptr;
}

// The whole argument has to be a number: "2" gives 2, while "2x", "-1", " 2" and a value too large
// for int give nullopt.
std::optional<int> IndexOf(std::string_view argument) {
    int id = -1;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
    if (ec != std::errc() || end != argument.data() + argument.size() || id < 0) return std::nullopt;
    return id;
}

// `field` is kept as a bare pointer and must outlive the registration, as a string literal does.
// `run` gets an index of 0 or above with no upper limit checked, so the receiver has to test it.
void RegisterIndexed(const char* verb, const char* field, void (*run)(BossTraveller&, BossBase&, int)) {
    const std::string name(verb);
    MapActions::Register(
        name,
        [name, run](Map& map, std::string_view argument) {
            UpdateMonoBeha* behaviour = map.boss();
            BossBase* boss = behaviour ? behaviour->gameObject().GetComponent<BossBase>() : nullptr;
            BossTraveller* t = BossTraveller::Of(boss);
            const std::optional<int> index = IndexOf(argument);
            if (!t || !index) {
                engine::Log::Warning(map.file + ": " + name + ":" + std::string(argument) +
                                     (t ? ": not an index" : ": the map's boss travels no paths") +
                                     "; nothing happens");
                return;
            }
            run(*t, *boss, *index);
        },
        MapActionArgument::Text);
    MapActions::SetArgumentCheck(
        name, [name, field](const MapDef& def, std::string_view argument) -> std::string {
            const std::optional<int> index = IndexOf(argument);
            if (!index) return "\"" + name + "\" needs an index, a whole number 0 or above";
            const Json* raw = BossRaw(def);
            if (!raw) return "\"" + name + "\" drives the map's boss, but the map has none";
            const Json* list = raw->Find(field);
            // A missing field or one that is no array counts as empty, so each index is refused;
            // with three entries 0 to 2 pass.
            const std::size_t count = list && list->IsArray() ? list->size() : 0;
            if (static_cast<std::size_t>(*index) >= count)
                return "the boss has " + std::to_string(count) + " \"" + field + "\"; " +
                       std::to_string(*index) + " is none of them";
            return "";
        });
}

}  // namespace

BossScript ReadBossScript(JsonReader& r, const Json& raw, std::span<const std::string_view> states,
                          bool travelAnim) {
    BossScript script;
    if (const Json* paths = r.ArrayOr(raw, "", "paths"))
        for (std::size_t i = 0; i < paths->size(); ++i)
            if (auto route = ReadRoute(r, (*paths)[i], JsonReader::At("paths", i), states, travelAnim))
                script.paths.push_back(std::move(*route));
    if (const Json* actions = r.ArrayOr(raw, "", "actions"))
        for (std::size_t i = 0; i < actions->size(); ++i) {
            const std::string path = JsonReader::At("actions", i);
            const Json& a = (*actions)[i];
            if (!a.IsObject()) {
                r.Fail(path, "must be an object with \"states\"");
                // An empty list fills the slot of a bad entry so that later ones keep their
                // numbers: with entry 0 bad, "boss.action:1" still means entry 1.
                script.actions.emplace_back();
                continue;
            }
            r.UnknownFields(a, path, {"states", "loops"});
            script.actions.push_back(ReadSteps(r, a, path, "states", states));
        }
    if (const Json* strikes = r.ArrayOr(raw, "", "strikes"))
        for (std::size_t i = 0; i < strikes->size(); ++i) {
            const auto p = JsonReader::ToPoint((*strikes)[i]);
            if (!p) {
                r.Fail(JsonReader::At("strikes", i), "must be a point [x, y]");
                script.strikes.push_back({});
                continue;
            }
            script.strikes.push_back(p->xy());
        }
    return script;
}

void StrikePlayerFromAbove(BossBase& boss) {
    Player* target = boss.player();
    // isFire is read but not cleared, so a caller that repeats this every frame repeats the
    // contact for as long as the attack stays live.
    if (!boss.isFire || boss.isDie() || !target) return;
    AttackParams attack;
    attack.damage = 1;
    attack.local = target->origin().xy();
    attack.direct = {0.0f, -1.0f};
    attack.source = AttackSource::Enemy;
    target->Contact(attack);
}

void PlayHitReaction(BossBase& boss, const std::string& hitSound, int hitState) {
    constexpr int kTrackAttack = 1;
    constexpr int kTrackHit = 2;
    if (!hitSound.empty()) boss.services().audio().PlaySound(hitSound);
    // Emptying comes before the hit animation: done after it, clearing track 2 would remove the
    // reaction just started. Emptying track 1 cuts off the attack under way.
    boss.SetEmpty(kTrackAttack, 0.0f);
    boss.SetEmpty(kTrackHit, 0.0f);
    boss.PlayAnim(hitState, kTrackHit, false);
}

void PlayStateSteps(BaseSkeleton& skeleton, int track, const std::vector<BossStateStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == 0)
            skeleton.PlayAnim(steps[i].state, track, steps[i].loop);
        else
            skeleton.AddAnim(steps[i].state, track, steps[i].loop, 0.0f);
    }
}

BossTraveller* BossTraveller::Of(BossBase* boss) {
    return boss ? boss->GetComponent<BossTraveller>() : nullptr;
}

BossPathMover& BossPathMover::Create(const std::string& name, engine::Transform* parent, BossBase& boss,
                                     const BossRoute& route) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    auto& curve = o.AddComponent<PathCurve>();
    curve.drawPath = false;
    // The result is dereferenced without a test, so the route must hold 1 + 3n points, which
    // ReadRoute has made sure of.
    curve.SetPath(*engine::BezierPath::FromPoints(route.points, false));
    auto& follow = o.AddComponent<PathFollow>();
    follow.pathCurve = &curve;
    follow.endOfPathInstruction = EndOfPathInstruction::Stop;
    auto& mover = o.AddComponent<BossPathMover>();
    mover.boss = &boss;
    mover.route = route;
    mover.pathFollow = &follow;
    return mover;
}

BossTraveller* BossPathMover::traveller() const { return BossTraveller::Of(boss.Get()); }

// Puts the follower back at the start but does not move the boss. With the direction at None, the
// next sideways step counts as a change.
void BossPathMover::Rewind() {
    isMoving = false;
    isPlayedMoveAnim = false;
    moveDirection = MoveDirection::None;
    if (PathFollow* follow = pathFollow.Get()) follow->Init(route.speed, 0.0f);
}

void BossPathMover::Start() {
    Rewind();
    if (PathFollow* follow = pathFollow.Get()) {
        // Clearing first keeps a second Start from leaving two handlers. The handler holds a
        // handle instead of `this`, so an event after the mover is gone does nothing.
        follow->eventComplete.Clear();
        engine::Handle<BossPathMover> self(this);
        completion_ = follow->eventComplete.Add([self] {
            if (BossPathMover* m = self.Get()) m->OnPathComplete();
        });
    }
    if (IGameManager* gm = scene().gameManager.Get()) {
        gm->UpdateList(this);
        gm->RegisterRebornable(*this);
    }
}

void BossPathMover::OnDestroy() {
    if (PathFollow* follow = pathFollow.Get()) follow->eventComplete.Remove(completion_);
}

// Outside Running the call is dropped, not kept for later. On a mover already under way it starts
// the path over from the beginning.
void BossPathMover::StartMove() {
    const IGameManager* gm = scene().gameManager.Get();
    if (!gm || gm->State() != GameState::Running) return;
    Rewind();
    isMoving = true;
    if (const BossBase* b = boss.Get()) lastPos = b->transform().position();
}

void BossPathMover::OnUpdate() {
    BossTraveller* t = traveller();
    BossBase* b = boss.Get();
    PathFollow* follow = pathFollow.Get();
    // While CanTravel says no, the follower is not advanced either, so the boss goes on from the
    // same point of the path once the hold ends.
    if (!isMoving || !t || !b || !follow || !t->CanTravel()) return;
    follow->OnUpdate();
    if (!isMoving) return;  // the step ended the path
    const engine::Vec3 next = follow->position();
    // The boss's own position is compared, so on the first step the jump from where it stood to
    // the path sets the direction. From x 2.0 to 2.5 is Right; a purely vertical step keeps the
    // earlier direction and reports no change.
    lastPos = b->transform().position();
    b->transform().SetPosition(next);
    MoveDirection direction = moveDirection;
    if (next.x > lastPos.x) direction = MoveDirection::Right;
    if (next.x < lastPos.x) direction = MoveDirection::Left;
    const bool changed = direction != moveDirection;
    moveDirection = direction;
    const bool first = !isPlayedMoveAnim;
    isPlayedMoveAnim = true;
    if (route.useMoveAnim) t->OnTravelled(next, direction, changed, first, route);
}

void BossPathMover::OnPathComplete() {
    BossTraveller* t = traveller();
    if (!route.useMoveAnim || !t || !t->CanTravel()) return;
    // The cleared flag makes OnUpdate return before OnTravelled, which could otherwise play a
    // travel animation over the end states. That return also skips the move, so the last position
    // is set here.
    isMoving = false;
    isPlayedMoveAnim = false;
    if (BossBase* b = boss.Get())
        if (const PathFollow* follow = pathFollow.Get()) b->transform().SetPosition(follow->position());
    t->OnRouteEnd(route);
}

void BossPathMover::IReborn(engine::Vec3 /*rebornPos*/) {
    Rewind();
    // Each mover reports for itself, so a boss with three paths can hear this three times in one
    // revive and must bear the repeats.
    if (BossTraveller* t = traveller()) t->OnMoverReborn();
    if (IGameManager* gm = scene().gameManager.Get()) gm->UpdateList(this);
}

void AdoptBossScript(BossBase& boss, BossTraveller& traveller, const std::string& name,
                     engine::Transform* parent, const Json& raw, std::span<const std::string_view> states,
                     bool travelAnim) {
    JsonReader quiet = MapEntryReader();
    BossScript script = ReadBossScript(quiet, raw, states, travelAnim);
    // The mover built from script.paths[i] is appended, while the two lists below replace what the
    // traveller held.
    for (std::size_t i = 0; i < script.paths.size(); ++i)
        traveller.movers.push_back(
            &BossPathMover::Create(name + "_Path_" + std::to_string(i), parent, boss, script.paths[i]));
    traveller.actions = std::move(script.actions);
    traveller.strikes = std::move(script.strikes);
}

void RegisterBossScriptActions() {
    RegisterIndexed("boss.move", "paths", [](BossTraveller& t, BossBase&, int i) {
        if (i < static_cast<int>(t.movers.size()))
            if (BossPathMover* m = t.movers[static_cast<std::size_t>(i)].Get()) m->StartMove();
    });
    RegisterIndexed("boss.action", "actions", [](BossTraveller& t, BossBase&, int i) { t.StartAction(i); });
    RegisterIndexed("boss.strike", "strikes", [](BossTraveller& t, BossBase&, int i) { t.StartStrike(i); });
}

}  // namespace slowshot
