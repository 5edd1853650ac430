#pragma once

#include "common/game_state.h"
#include "common/i_rebornable.h"
#include "common/interface_handle.h"
#include "common/loss_cause.h"
#include "engine/core/object.h"

namespace engine {
class AnimationCurve;
}

namespace slowshot {

class UpdateMonoBeha;

/// What gameplay objects ask of the game manager, the owner of one attempt at a level: its state,
/// the update list that drives them, the reborn list that restores them, and the level's counters.
/// GameManager is the implementation; objects reach it through their scene context.
class IGameManager {
public:
    virtual ~IGameManager() = default;

    virtual GameState State() const = 0;
    /// Enters `state` (its begin action runs in the next frame step). Win and Lose are entered
    /// only from Running, so nothing after the outcome can turn it around.
    virtual void ChangeState(GameState state) = 0;
    /// Enters Lose for `cause`, from Running only: the loss that ended the run keeps its cause.
    virtual void Lose(LossCause cause) = 0;
    /// Why this attempt was last lost; None while it has not been (again, after a revive).
    virtual LossCause lossCause() const = 0;

    /// Appends `update` at once, unless the list holds it already.
    virtual void UpdateList(UpdateMonoBeha* update) = 0;
    /// Appends `update` at the end of this frame, without a presence check.
    virtual void AddUpdateList(UpdateMonoBeha* update) = 0;
    /// Removes the first occurrence of `update` at the end of this frame.
    virtual void RemoveAtUpdateList(UpdateMonoBeha* update) = 0;
    /// Registers an object restored by revives, once.
    virtual void RegisterRebornable(engine::Handle<IRebornable> rebornable) = 0;
    template <class T>
    void RegisterRebornable(T& object) {
        RegisterRebornable(InterfaceHandle<IRebornable>(object));
    }

    /// One more enemy in the level (each enemy counts itself when it starts).
    virtual void CountEnemy() = 0;
    virtual int killedEnemyCount() const = 0;
    /// Once every enemy of the level is killed the HUD lights all checkpoints.
    virtual void SetKilledEnemyCount(int count) = 0;
    virtual int enemyScreenCount() const = 0;
    /// 0 or less stores 0 and ends the player's aiming.
    virtual void SetEnemyScreenCount(int count) = 0;
    /// Revives used in this attempt.
    virtual int RebornCount() const = 0;
    /// Loads the game scene again behind the loading screen (a new attempt).
    virtual void Reload() = 0;

    /// The eases of the rope enemies (progress 0..1 over the move's time): the drop-in and the
    /// pull-up.
    virtual const engine::AnimationCurve& RopeDropCurve() const = 0;
    virtual const engine::AnimationCurve& RopePullCurve() const = 0;
};

}  // namespace slowshot
