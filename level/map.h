#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_manager_seams.h"
#include "common/multicast.h"
#include "common/update_mono_beha.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/sequence_rule.h"

namespace slowshot {

class CheckPoint;
class NodeMap;
class ListenerTrigger;
class PathFollow;

/// What the map asks of the level registry, MapManager.
class IMapRegistrySeam {
public:
    virtual ~IMapRegistrySeam() = default;
    /// A checkpoint was passed: record it, redraw the checkpoint bar.
    virtual void UpdateLevelStatistic(int checkpoint) = 0;
};

/// One level: carries the player along its chain of path segments (only the current segment's
/// follower advances), knows its checkpoints and whether it is a boss level. Built by
/// BuildMap from a map file, initialised once by the level registry and advanced by it.
///
/// Completions come only from the current follower's own step: reaching the end of a segment
/// moves on to the next one, reaching the end of the last one wins (GameManager::ChangeState), except on a
/// boss map with a boss: its death wins, and the route's end while it stands loses.
class Map : public UpdateMonoBeha, public IMapSeam {
public:
    /// Authored level id.
    int id = 0;
    /// Hostages in the level (the win screen credits the hostage mission with it).
    int hostageCount = 0;
    /// The path segments, in riding order.
    std::vector<engine::Handle<PathFollow>> pathFollows;
    /// Filled by Init: every active CheckPoint under the map, in hierarchy order.
    std::vector<engine::Handle<CheckPoint>> checkPoints;
    /// The map file it was built from ("Maps/Normal/Chapter1/Map_1"); messages name it.
    std::string file;
    /// The number of the last path node, and of the last listener trigger, accepted in sequence.
    /// Init, ResetMap and revives set them, so each map (and each replay) starts afresh.
    int oldNodeId = 0;
    int currentTriggerId = 0;
    /// The level registry, told about passed checkpoints; may be empty (tests, tools).
    engine::Handle<IMapRegistrySeam> registry;

    /// A placed object of the map by its id, or null (also once destroyed).
    engine::GameObject* FindPlacedObject(std::string_view objectId) const;
    /// Records a placed object under its id (the builder does this for every object it builds).
    void AddPlacedObject(std::string objectId, engine::GameObject& object);
    /// What a reference in the map file names: kBossReference is the boss's object, anything else
    /// a placed object's id. Null when it names nothing (or is empty).
    engine::GameObject* ResolveObjectReference(std::string_view reference) const;
    static constexpr std::string_view kBossReference = "boss";
    /// The segment and arc length of the route point nearest `world`.
    RoutePosition ProjectOnRoute(engine::Vec3 world) const;

    /// ResetMap, listens to every follower's completion and binds it with `speed` (world units
    /// per second) and clock 0, collects the checkpoints, starts the node and trigger sequences
    /// afresh. Refused (false, error log naming file and field) when `speed` is not above 0 or a
    /// segment has no path or a path of length 0; the map then stays uninitialised.
    bool Init(float speed);
    /// When initialised, one step of the current segment's follower.
    void OnUpdate() override;
    /// The first segment current, every follower back to its start, the sequences afresh.
    void ResetMap() override;

    bool isInit() const { return isInit_; }
    /// The speed given to Init.
    float speed() const { return speed_; }
    /// Index of the segment being ridden.
    int currentPath() const { return currentPath_; }
    void SetCurrentPath(int index);

    /// Where the player stands: the current follower's position.
    engine::Vec3 currentPos() const;
    /// The start of the first segment, at any time (also while later segments are ridden).
    engine::Vec3 startPos() const override;
    /// The end of the last segment.
    engine::Vec3 endPos() const override;
    /// Progress of the current follower along its own segment, 0..1.
    float Progress() const;
    /// 1 before Init; afterwards the checkpoint count + 1 (the level's end counts as the last).
    int totalCheckPoint() const { return totalCheckPoint_; }
    /// Where the player will be after `nextTime` seconds on the current segment. No side effects:
    /// a look-ahead past the segment's end neither changes segment nor wins.
    engine::Vec3 NextPos(float nextTime) const;
    /// The revive point of the saved checkpoint (User::GetCheckPoint), projected onto that
    /// checkpoint's own segment. With `changeMoveTime` that segment becomes current, its follower
    /// moves there, the followers after it go back to their starts and the sequences are put as
    /// they stood at that point. Without a matching checkpoint: startPos, and with
    /// `changeMoveTime` the whole map restarts (ResetMap).
    engine::Vec3 GetCheckPointPos(bool changeMoveTime) override;
    /// startPosition of follower `path`; the map's start for an index out of range.
    engine::Vec3 GetStartPointOfPath(int path) const;
    /// The checkpoint whose id is the saved checkpoint shows its raised flag.
    void ShowCheckPoint();
    /// Every framing zone of the map works again (the player's revive flight has ended).
    void ResetCameraZones();
    /// Listener of every follower's completion: next segment, or Win after the last.
    void OnTweenPathComplete();
    /// A checkpoint of this map was passed: tells the registry.
    void OnCheckPointPassed(int checkPointId);

    bool isBossMap() const override { return isBossMap_; }
    void SetBossMap(bool boss) { isBossMap_ = boss; }
    /// The level's boss, or null.
    UpdateMonoBeha* boss() const override { return boss_.Get(); }
    void SetBoss(engine::Handle<UpdateMonoBeha> boss) { boss_ = boss; }

private:
    PathFollow* Follower(int index) const;
    CheckPoint* SavedCheckPoint() const;
    /// The checkpoint's own segment, or the one nearest its revive point.
    int SegmentOf(const CheckPoint& c) const;
    /// Gives nodes, listener triggers and checkpoints their place along the route.
    void PlaceOnRoute();
    /// Puts the node and trigger sequences as a ride from the start to `at` leaves them.
    void RestoreSequences(RoutePosition at);

    std::vector<Multicast<>::Id> completionIds_;

    bool isInit_ = false;
    bool isBossMap_ = false;
    engine::Handle<UpdateMonoBeha> boss_;
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> placed_;
    int currentPath_ = 0;
    int totalCheckPoint_ = 1;
    float speed_ = 0.0f;
};

}  // namespace slowshot
