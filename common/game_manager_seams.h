#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

// What the game manager asks of its scene references: the level registry and its map, the player,
// the camera, the boss's skeleton and the end-of-level shop. Each interface is named after the
// class that fills it (in level/ and combat/, above this folder); the game manager's tests fake
// them. Components that also ride the update list (map manager, player, camera manager, the boss)
// derive from UpdateMonoBeha besides the interface.

namespace slowshot {

class UpdateMonoBeha;

/// What the game manager asks of the loaded level, `Map`.
class IMapSeam {
public:
    virtual ~IMapSeam() = default;
    /// Start of the first path, world units.
    virtual engine::Vec3 startPos() const = 0;
    /// End of the last path, world units.
    virtual engine::Vec3 endPos() const = 0;
    virtual bool isBossMap() const = 0;
    /// The level's boss, or null.
    virtual UpdateMonoBeha* boss() const = 0;
    /// Every path follower back to its start, the first path current.
    virtual void ResetMap() = 0;
    /// The revive point of the saved checkpoint projected onto the current path; with
    /// `moveFollower` the current path follower moves there.
    virtual engine::Vec3 GetCheckPointPos(bool moveFollower) = 0;
};

/// What the game manager asks of the level registry, `MapManager`.
class IMapManagerSeam {
public:
    virtual ~IMapManagerSeam() = default;
    /// Loads and initialises the current level's map.
    virtual void Init() = 0;
    /// Levels of the active mode.
    virtual int levelCount() const = 0;
    /// The loaded map, or null when none could be loaded.
    virtual IMapSeam* current() = 0;
    virtual int current_checkpoint() const = 0;
    virtual int total_checkpoint() const = 0;
    /// Id of the chapter of the player's current level; 0 when there is none.
    virtual int GetIDChapterCurrent() const = 0;
    /// Writes the attempt's final record and saves the profile.
    virtual void UpdateLevelStatistic() = 0;
};

/// What the game manager asks of a skeleton, `BaseSkeleton` (the boss's, for the win camera).
class IBaseSkeletonSeam {
public:
    virtual ~IBaseSkeletonSeam() = default;
    /// World position of the named bone, or nothing when the skeleton has no such bone.
    virtual std::optional<engine::Vec3> FindBoneWorldPosition(std::string_view boneName) const = 0;
};

/// What the game manager asks of the player character, `Player`.
class IPlayerSeam {
public:
    virtual ~IPlayerSeam() = default;
    virtual void Init() = 0;
    /// Places the player at `pos` (world units) and the camera beside it.
    virtual void OnStart(engine::Vec3 pos) = 0;
    virtual void OnIdle() = 0;
    virtual void OnRun() = 0;
    /// The run is over: no more aiming.
    virtual void Over() = 0;
    /// The last engaged enemy is gone: slow motion off, aim line off.
    virtual void ClearEnemy() = 0;
};

/// What the game manager asks of the camera, `CameraManager`, and the camera rig behind it.
class ICameraManagerSeam {
public:
    virtual ~ICameraManagerSeam() = default;
    virtual void Init() = 0;
    /// Drops every follow target at once (no blend time).
    virtual void RemoveAllCameraTargets() = 0;
    /// Follows `target` with full horizontal and vertical influence, no blend time, no offset.
    virtual void AddCameraTarget(engine::GameObject& target) = 0;
    /// Switches the rig's following off; the camera stays where it is.
    virtual void StopFollowing() = 0;
    /// The main camera's position, world units.
    virtual engine::Vec3 cameraPosition() const = 0;
    virtual void SetCameraPosition(engine::Vec3 position) = 0;
    /// Changes the orthographic size to `size` over `seconds`, easing in and out, then calls `onDone`.
    virtual void ZoomTo(float size, float seconds, std::function<void()> onDone) = 0;
    /// Moves the main camera to `position` over `seconds`.
    virtual void MoveCameraTo(engine::Vec3 position, float seconds) = 0;
};

/// What the game manager asks of the end-of-level shop animation, `EndGameShopAnim`.
class IEndGameShopAnimSeam {
public:
    virtual ~IEndGameShopAnimSeam() = default;
    /// Plays the shop's opening.
    virtual void Init() = 0;
    /// Runs when the shop has opened.
    virtual void SetOnOpened(std::function<void()> onOpened) = 0;
    /// Runs when the shop has closed again.
    virtual void SetOnCompleteAction(std::function<void()> onComplete) = 0;
};

}  // namespace slowshot
