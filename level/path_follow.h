#pragma once

#include "common/scene_component.h"

#include "common/multicast.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/path/end_of_path_instruction.h"
#include "level/path_curve.h"

namespace slowshot {

/// What a follower does with a clock past its path's end: Loop 0, Reverse 1, Stop 2.
using EndOfPathInstruction = engine::EndOfPathInstruction;

/// Carries a point along a path at constant speed. It keeps a clock (MoveTime, scaled seconds),
/// turns it into a distance and exposes the point and orientation there; its owner places
/// whatever it carries. It never moves its own object.
///
/// Completion: only the follower's own step (OnUpdate) raises eventComplete, once per step while
/// a Stop path is at its end. Look-ahead and getters (NextPosition, startPosition, endPos,
/// Progress) have no side effects, so an enemy leading its shot never moves the player on.
class PathFollow : public SceneComponent {
public:
    /// The curve to follow.
    engine::Handle<PathCurve> pathCurve;
    /// End behaviour; maps use Stop so that their completion fires.
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    /// Raised by OnUpdate each step that ends at or past the end of a Stop path.
    Multicast<> eventComplete;
    /// Authored flag; nothing reads it.
    bool done = false;
    /// World units per second.
    float speed = 5.0f;
    /// MoveTime x speed as of the last OnUpdate (or placement), world units.
    float distanceTravelled = 0.0f;

    /// Binds to the path: MoveTime <- startTime, speed <- speed, position <- the path's start, and
    /// listens for shape changes. distanceTravelled is not touched.
    void Init(float speed, float startTime);
    /// One step: MoveTime += the frame's scaled delta (InputManager::deltaTime), then position and
    /// rotation at MoveTime x speed. Without a path nothing happens.
    void OnUpdate();
    /// Back to the start: MoveTime 0, distanceTravelled 0, position at distance 0.
    void Clear();
    /// Puts the follower at the nearest point of its path to `world` and sets the clock to match,
    /// so the next step continues from there. Returns that point. With a speed of 0 or less the
    /// clock is left alone (nothing is divided by it).
    engine::Vec3 PlaceAt(engine::Vec3 world);

    /// Where the follower will be after `nextTime` more seconds of its clock; past the end of a
    /// Stop path, the end point. No side effects.
    engine::Vec3 NextPosition(float nextTime) const;
    /// The point the clock designates now (MoveTime x speed). No side effects.
    engine::Vec3 startPosition() const;
    /// The end of the path (normalized time 1).
    engine::Vec3 endPos() const;
    /// Normalized time of the nearest path point to position (0 at the start, 1 at the end).
    float Progress() const;

    /// The follower's current point, world units.
    engine::Vec3 position() const { return position_; }
    void SetPosition(engine::Vec3 p) { position_ = p; }
    /// Path orientation at the current distance, degrees.
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    /// The clock, scaled seconds.
    float MoveTime() const { return moveTime_; }
    void SetMoveTime(float seconds) { moveTime_ = seconds; }

    /// Shape change: distanceTravelled <- the distance along the path nearest this object.
    void OnPathChanged();
    void OnDestroy() override;

private:
    /// The scaled frame time as the scene's input manager recorded it; none without one.
    float ScaledDeltaTime() const;
    PathCurve* curve() const { return pathCurve.Get(); }

    engine::Handle<PathCurve> subscribedTo_;
    Multicast<>::Id subscription_ = 0;

    engine::Vec3 position_;
    float rotation_ = 0.0f;
    float moveTime_ = 0.0f;
};

}  // namespace slowshot
