#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combat/move_enemy.h"
#include "common/i_rebornable.h"
#include "common/update_mono_beha.h"
#include "engine/core/json.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/path_follow.h"

namespace engine {
class Transform;
}

namespace slowshot {

class BaseSkeleton;
class BossBase;

/// One animation state of a scripted list, and whether it loops.
struct BossStateStep {
    int state = 0;
    bool loop = false;
};

/// A path a boss travels when a trigger starts it, and the states it plays at its end.
struct BossRoute {
    std::vector<engine::Vec3> points;
    float speed = 3.0f;
    /// Travel animations while moving, and the end states at the end; without, it only glides.
    bool useMoveAnim = true;
    /// The state played while travelling (bosses with one travel animation); -1: the boss's own.
    int anim = -1;
    std::vector<BossStateStep> endStates;
};

/// What a boss on paths carries from its map entry: "paths" (started by "boss.move:N"),
/// "actions" (state lists, "boss.action:N") and, for bosses that strike at a point, "strikes"
/// ("boss.strike:N").
struct BossScript {
    std::vector<BossRoute> paths;
    std::vector<std::vector<BossStateStep>> actions;
    std::vector<engine::Vec2> strikes;
};

/// Reads and checks "paths", "actions" and "strikes" of a boss entry; state names are those of
/// `states` (its EState names). `travelAnim`: a path may name its travel state ("anim"). A bad
/// element is reported through `r` and left out.
BossScript ReadBossScript(engine::JsonReader& r, const engine::JsonValue& raw,
                          std::span<const std::string_view> states, bool travelAnim);

/// A boss's own strike at the player (a stinger, a body it flies into), delivered only while its
/// attack is live (isFire) and it is alive: damage 1 from above at the player's body.
void StrikePlayerFromAbove(BossBase& boss);
/// The hit reaction of a boss whose tracks 1 and 2 carry attacks and hits: `hitSound` (when not
/// empty), both tracks emptied at once, then `hitState` on track 2.
void PlayHitReaction(BossBase& boss, const std::string& hitSound, int hitState);

/// Plays `steps` on `track`: the first at once, each further one queued after the one before.
void PlayStateSteps(BaseSkeleton& skeleton, int track, const std::vector<BossStateStep>& steps);

class BossPathMover;

/// A boss its movers carry along their paths. The movers ask it whether it may travel this frame
/// and tell it where it is and which way it goes; it picks its animations.
class BossTraveller {
public:
    virtual ~BossTraveller() = default;
    /// The paths' movers (index = "boss.move:N"), the action lists and the strike points.
    std::vector<engine::Handle<BossPathMover>> movers;
    std::vector<std::vector<BossStateStep>> actions;
    std::vector<engine::Vec2> strikes;

    /// Whether a mover may carry it on this frame (alive; bosses add their own holds).
    virtual bool CanTravel() const = 0;
    /// It is at `position`, going `direction`; `firstStep` after a start or a path's end.
    virtual void OnTravelled(engine::Vec3 position, MoveDirection direction, bool directionChanged,
                             bool firstStep, const BossRoute& route) = 0;
    /// A path ended with travel animations: play its end states.
    virtual void OnRouteEnd(const BossRoute& route) = 0;
    /// A revive reset a mover.
    virtual void OnMoverReborn() = 0;
    /// "boss.action:N": plays the list when the boss may act.
    virtual void StartAction(int index) = 0;
    /// "boss.strike:N" (bosses that strike at a point): nothing here.
    virtual void StartStrike(int /*index*/) {}

    /// The traveller of the map's boss, or null.
    static BossTraveller* Of(BossBase* boss);
};

/// Carries a boss along one path once "boss.move:N" starts it (in the Running state only); at the
/// path's end the boss plays the path's end states. A revive stops it and puts it back at its start.
class BossPathMover : public UpdateMonoBeha, public IRebornable {
public:
    engine::Handle<BossBase> boss;
    BossRoute route;
    engine::Handle<PathFollow> pathFollow;

    bool isMoving = false;
    bool isPlayedMoveAnim = false;
    engine::Vec3 lastPos;
    MoveDirection moveDirection = MoveDirection::None;

    /// A mover of `route` for `boss`, built under `parent` (the map's objects: the path is in map
    /// units).
    static BossPathMover& Create(const std::string& name, engine::Transform* parent, BossBase& boss,
                                 const BossRoute& route);

    void Start() override;
    void StartMove();
    void OnUpdate() override;
    void IReborn(engine::Vec3 rebornPos) override;
    void OnDestroy() override;

private:
    void OnPathComplete();
    void Rewind();
    BossTraveller* traveller() const;

    Multicast<>::Id completion_ = 0;
};

/// Reads the script of the boss entry `raw` (validated before: bad elements are left out) into
/// `traveller`, each path with its mover built beside the boss under `parent`, named after `name`.
void AdoptBossScript(BossBase& boss, BossTraveller& traveller, const std::string& name,
                     engine::Transform* parent, const engine::JsonValue& raw,
                     std::span<const std::string_view> states, bool travelAnim);

/// Registers "boss.move:N", "boss.action:N" and "boss.strike:N", each checked against the map's
/// boss entry's lists.
void RegisterBossScriptActions();

}  // namespace slowshot
