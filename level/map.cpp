/*
 * Drives a ride along a chain of path segments and works out where a revive puts the player. Init
 * checks the segments, resets the ride, listens to each follower's completion and places nodes,
 * triggers and checkpoints on the route; until it has succeeded, OnUpdate does nothing. After that
 * currentPath_ decides which follower steps and whose completion counts. A place on the route is a
 * segment index plus a distance along that segment, and GetCheckPointPos uses this order to
 * rebuild the node and trigger counters for the revive point.
 */
#include "level/map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/camera_offset_custom.h"
#include "level/check_point.h"
#include "level/listener_trigger.h"
#include "level/node_map.h"
#include "level/path_follow.h"

namespace slowshot {
namespace {

// Every T on active objects under `root`, depth first in hierarchy order.
template <class T>
void CollectActive(const engine::GameObject& root, std::vector<T*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!root.activeInHierarchy()) return;
    for (T* t : root.GetComponents<T>()) out.push_back(t);
    for (engine::Transform* child : root.transform().children()) CollectActive(child->gameObject(), out);
}

template <class T>
std::vector<T*> ActiveUnder(const engine::GameObject& root) {
    std::vector<T*> out;
    CollectActive(root, out);
    return out;
}

std::string Describe(const std::string& file) { return file.empty() ? std::string("map") : file; }

}  // namespace

// Gives null both for an index outside the list and for a follower that no longer exists, so
// callers need to test only the pointer.
PathFollow* Map::Follower(int index) const {
    if (index < 0 || index >= static_cast<int>(pathFollows.size())) return nullptr;
    return pathFollows[static_cast<size_t>(index)].Get();
}

bool Map::Init(float newSpeed) {
    const std::string where = Describe(file);
    // The negated comparison also refuses NaN, for which every ordering test is false; isfinite
    // then refuses infinity.
    if (!(newSpeed > 0.0f) || !std::isfinite(newSpeed)) {
        engine::Log::Error(where + ": speed: the map needs a speed above 0, got " + std::to_string(newSpeed));
        return false;
    }
    if (pathFollows.empty()) {
        engine::Log::Error(where + ": segments: the map has no path segment");
        return false;
    }
    // Every segment is checked before anything is changed, so a refused Init leaves speed,
    // progress and listeners as they were.
    for (size_t i = 0; i < pathFollows.size(); ++i) {
        const PathFollow* f = pathFollows[i].Get();
        const std::string segment = where + ": segments[" + std::to_string(i) + "]";
        if (!f || !f->pathCurve) {
            engine::Log::Error(segment + ": points: the segment has no path");
            return false;
        }
        if (!(f->pathCurve->length() > 0.0f)) {
            engine::Log::Error(segment + " '" + f->gameObject().name() + "': points: the path has length 0");
            return false;
        }
    }

    speed_ = newSpeed;
    ResetMap();
    // The listeners capture a handle rather than `this`, so a completion raised after the map is
    // gone finds null and does nothing.
    engine::Handle<Map> self(this);
    for (size_t i = 0; i < pathFollows.size(); ++i) {
        PathFollow& f = *pathFollows[i];
        // A repeated Init first takes back the listener it added earlier, which keeps one listener
        // of this map on each follower. An id of 0 in completionIds_ means none has been added
        // yet.
        if (i < completionIds_.size() && completionIds_[i] != 0) f.eventComplete.Remove(completionIds_[i]);
        const int index = static_cast<int>(i);
        const Multicast<>::Id id = f.eventComplete.Add([self, index] {
            // Only the segment being ridden may move the map on.
            if (Map* m = self.Get(); m && m->currentPath_ == index) m->OnTweenPathComplete();
        });
        if (completionIds_.size() <= i) completionIds_.resize(i + 1, 0);
        completionIds_[i] = id;
        f.Init(newSpeed, 0.0f);
    }

    checkPoints.clear();
    for (CheckPoint* c : ActiveUnder<CheckPoint>(gameObject())) checkPoints.emplace_back(c);
    // Three checkpoints give 4, none gives 1.
    totalCheckPoint_ = checkPoints.empty() ? 1 : static_cast<int>(checkPoints.size()) + 1;
    // Has to come after the collection above, because it walks checkPoints to give each one its
    // place.
    PlaceOnRoute();
    isInit_ = true;
    return true;
}

void Map::OnUpdate() {
    if (!isInit_) return;
    if (PathFollow* f = Follower(currentPath_)) f->OnUpdate();
}

void Map::ResetMap() {
    currentPath_ = 0;
    for (auto& h : pathFollows)
        if (PathFollow* f = h.Get()) f->Clear();
    oldNodeId = 0;
    currentTriggerId = 0;
}

// An index outside the list is ignored and the current segment stays. Only the index changes:
// followers and sequence counters keep their state.
void Map::SetCurrentPath(int index) {
    if (index >= 0 && index < static_cast<int>(pathFollows.size())) currentPath_ = index;
}

engine::Vec3 Map::currentPos() const {
    const PathFollow* f = Follower(currentPath_);
    return f ? f->position() : engine::Vec3{};
}

engine::Vec3 Map::startPos() const {
    // The start itself, not the first follower's clock point: once the first segment has been
    // ridden, that reads its end, and a revive from the start would go there.
    const PathFollow* f = Follower(0);
    if (!f) return engine::Vec3{};
    const PathCurve* c = f->pathCurve.Get();
    return c ? c->GetPointAtDistance(0.0f, f->endOfPathInstruction) : f->position();
}

engine::Vec3 Map::endPos() const {
    // With no segments the index is -1, which Follower turns into null, so the result is the zero
    // vector.
    const PathFollow* f = Follower(static_cast<int>(pathFollows.size()) - 1);
    return f ? f->endPos() : engine::Vec3{};
}

float Map::Progress() const {
    const PathFollow* f = Follower(currentPath_);
    return f ? f->Progress() : 0.0f;
}

engine::Vec3 Map::NextPos(float nextTime) const {
    const PathFollow* f = Follower(currentPath_);
    return f ? f->NextPosition(nextTime) : engine::Vec3{};
}

engine::Vec3 Map::GetStartPointOfPath(int path) const {
    const PathFollow* f = Follower(path);
    return f ? f->startPosition() : startPos();
}

// The search runs in hierarchy order, so the first checkpoint wins when two share an id.
CheckPoint* Map::SavedCheckPoint() const {
    const int saved = services().user().GetCheckPoint();
    for (const auto& h : checkPoints)
        if (CheckPoint* c = h.Get(); c && c->id == saved) return c;
    return nullptr;
}

engine::Vec3 Map::GetCheckPointPos(bool changeMoveTime) {
    CheckPoint* checkPoint = SavedCheckPoint();
    if (!checkPoint) {
        // No checkpoint to go back to (the second level's revive): the whole map again.
        if (changeMoveTime) ResetMap();
        return startPos();
    }
    const engine::Vec3 revive = checkPoint->RevivePosition();
    const int segment = SegmentOf(*checkPoint);
    PathFollow* f = Follower(segment);
    if (!f || !f->pathCurve) return startPos();
    // A plain query ends here, before anything in the map has been changed.
    if (!changeMoveTime) return f->pathCurve->GetClosest(revive).point;

    currentPath_ = segment;
    const engine::Vec3 point = f->PlaceAt(revive);
    // Followers behind the revive segment are left alone, since they are not ridden again.
    // Reviving on segment 1 of 4 clears followers 2 and 3, so that each starts from its beginning
    // when its turn comes.
    for (int i = segment + 1; i < static_cast<int>(pathFollows.size()); ++i)
        if (PathFollow* later = Follower(i)) later->Clear();
    // Runs after PlaceAt so that distanceTravelled is the revive distance and not the place where
    // the player was lost.
    RestoreSequences(RoutePosition{segment, f->distanceTravelled});
    return point;
}

void Map::ShowCheckPoint() {
    if (CheckPoint* c = SavedCheckPoint()) c->Show();
}

void Map::ResetCameraZones() {
    for (CameraOffsetCustom* zone : ActiveUnder<CameraOffsetCustom>(gameObject())) zone->OnReset();
}

void Map::OnTweenPathComplete() {
    // With three segments, completing 0 or 1 moves on and completing 2 falls through to the end of
    // the level. The new follower takes its first step in the next OnUpdate. The cast keeps the
    // subtraction signed, so an empty list gives -1 and not a huge unsigned number.
    if (currentPath_ < static_cast<int>(pathFollows.size()) - 1) {
        ++currentPath_;
        return;
    }
    IGameManager* gm = scene().gameManager.Get();
    // A boss map is won by the boss's death (already a win by now), never by outliving the route:
    // the route's end with the boss standing is a loss, which a revive may take back.
    if (isBossMap() && boss()) {
        if (gm && gm->State() != GameState::Win) gm->Lose(LossCause::BossSurvived);
        return;
    }
    if (gm && gm->State() != GameState::Win) gm->ChangeState(GameState::Win);
}

void Map::OnCheckPointPassed(int checkPointId) {
    if (IMapRegistrySeam* r = registry.Get()) r->UpdateLevelStatistic(checkPointId);
}

engine::GameObject* Map::FindPlacedObject(std::string_view objectId) const {
    auto it = placed_.find(objectId);
    return it == placed_.end() ? nullptr : it->second.Get();
}

void Map::AddPlacedObject(std::string objectId, engine::GameObject& object) {
    // Adding an id again replaces the earlier object, so lookups find the one added last.
    placed_[std::move(objectId)] = engine::Handle<engine::GameObject>(&object);
}

engine::GameObject* Map::ResolveObjectReference(std::string_view reference) const {
    if (reference.empty()) return nullptr;
    // Tested before the placed ids, so this word means the boss even if a placed object carries
    // the same id.
    if (reference == kBossReference) {
        const UpdateMonoBeha* b = boss();
        return b ? &b->gameObject() : nullptr;
    }
    return FindPlacedObject(reference);
}

RoutePosition Map::ProjectOnRoute(engine::Vec3 world) const {
    // Comes back in its default state when no segment has a path; SegmentOf allows for a negative
    // index.
    RoutePosition best;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(pathFollows.size()); ++i) {
        const PathFollow* f = Follower(i);
        if (!f || !f->pathCurve) continue;
        const engine::PathProjection p = f->pathCurve->GetClosest(world);
        // Only x and y are compared, so depth has no say in which segment is nearest. Squared
        // lengths are enough for that: 4 beats 9 just as 2 beats 3.
        const float sqr = (p.point.xy() - world.xy()).SqrLength();
        // Ties go to the earlier segment: where two segments meet, the point ends the first.
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = RoutePosition{i, p.distance};
        }
    }
    return best;
}

// A valid authored segment wins even when another one passes closer to the revive point, which
// matters where the route crosses or doubles back.
int Map::SegmentOf(const CheckPoint& c) const {
    if (c.segment >= 0 && c.segment < static_cast<int>(pathFollows.size())) return c.segment;
    return std::max(0, ProjectOnRoute(c.RevivePosition()).segment);
}

void Map::PlaceOnRoute() {
    for (NodeMap* n : ActiveUnder<NodeMap>(gameObject()))
        n->routePosition = ProjectOnRoute(n->transform().position());
    for (ListenerTrigger* t : ActiveUnder<ListenerTrigger>(gameObject()))
        t->routePosition = ProjectOnRoute(t->transform().position());
    for (const auto& h : checkPoints)
        if (CheckPoint* c = h.Get()) {
            // The distance is measured on the checkpoint's own segment, not on the nearest one, so
            // routePosition agrees with the segment that GetCheckPointPos makes current.
            const int segment = SegmentOf(*c);
            const PathFollow* f = Follower(segment);
            c->routePosition =
                RoutePosition{segment, f ? f->pathCurve->GetClosest(c->RevivePosition()).distance : 0.0f};
        }
}

namespace {

// Replays the sequence rule over every sequenced item lying before `at`, in route order.
template <class T, class Fields>
int ReplaySequence(std::vector<T*> items, RoutePosition at, Fields fields) {
    // The list is taken by value, so filtering and sorting it here touches nothing else.
    std::erase_if(items, [&](T* t) { return !fields(*t).follow || !t->routePosition.IsBefore(at); });
    // The stable sort leaves items at the same place in hierarchy order, which makes the replay
    // repeatable.
    std::stable_sort(items.begin(), items.end(),
                     [](T* a, T* b) { return a->routePosition.IsBefore(b->routePosition); });
    // Starts from 0, the value ResetMap gives both counters, so the result is that of a ride from
    // the start.
    int last = 0;
    for (T* t : items) {
        const auto f = fields(*t);
        AcceptInSequence(last, f.id, f.reset);
    }
    return last;
}

// A common shape for the differently named fields of NodeMap and ListenerTrigger, so one replay
// function serves both.
struct SequenceFields {
    bool follow;
    int id;
    bool reset;
};

}  // namespace

// Nodes and triggers are replayed separately because each kind has its own counter.
void Map::RestoreSequences(RoutePosition at) {
    oldNodeId = ReplaySequence(ActiveUnder<NodeMap>(gameObject()), at, [](const NodeMap& n) {
        return SequenceFields{n.followNodeId, n.nodeId, n.resetFollowNode};
    });
    currentTriggerId =
        ReplaySequence(ActiveUnder<ListenerTrigger>(gameObject()), at, [](const ListenerTrigger& t) {
            return SequenceFields{t.followId, t.id, t.resetId};
        });
}

}  // namespace slowshot
