#pragma once

#include <cstdint>

#include "common/multicast.h"
#include "common/update_mono_beha.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/path_follow.h"

namespace slowshot {

class Enemy;

/// Which way a mover last went.
enum class MoveDirection : int32_t { Left = 0, Right = 1, None = 2 };

/// Walks or flies an enemy along a path once a trigger starts it (StartMove), turning its walk
/// animation with the direction it goes. The enemy stands at the path's start until then, and
/// stops where it is when it dies.
class MoveEnemy : public UpdateMonoBeha {
public:
    // --- scene data
    /// The enemy's object (moved), and its Enemy (found on it when left empty).
    engine::Handle<engine::GameObject> target;
    engine::Handle<Enemy> enemy;
    /// Play the walk animations while moving and idle at the end.
    bool useMoveAnim = true;
    /// World units per second.
    float speed = 3.0f;
    engine::Handle<PathFollow> pathFollow;
    /// What starts the move; deactivated by StartMove.
    engine::Handle<engine::GameObject> trigger;

    // --- state
    bool isMoving = false;
    engine::Vec3 lastPos;
    MoveDirection moveDirection = MoveDirection::None;
    MoveDirection prevMoveDirection = MoveDirection::None;

    /// The follower bound at `speed` from time 0, the target put at its start, into the update list.
    void Start() override;
    /// The trigger goes, the move begins.
    void StartMove();
    /// While moving and its enemy lives: one step of the follower, the target on its point, the
    /// walk animation for the direction.
    void OnUpdate() override;
    /// The path's end: with walk animations the enemy stops and idles; without, it stays there.
    void OnPathComplete();
    void OnDestroy() override;

private:
    engine::Handle<PathFollow> listening_;
    Multicast<>::Id completion_ = 0;
};

}  // namespace slowshot
