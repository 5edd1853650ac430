#pragma once

#include <functional>

#include "common/game_manager_seams.h"
#include "common/update_mono_beha.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"

namespace slowshot {

/// The visible rectangle in world units.
struct SpaceView {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

/// The game's camera: measures what the camera sees once per frame and answers whether something
/// is on screen; enemies, bosses, traps, barrels and bullets ask before they act. The game
/// manager's camera commands (targets, zoom, moves) go to the rig on the same camera.
///
/// Measurements are refreshed by OnUpdate, which runs from the update list while the game is
/// Running; before the first one they are all 0.
class CameraManager : public UpdateMonoBeha, public ICameraManagerSeam {
public:
    /// The scene's orthographic camera, and the rig that moves it.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::CameraRig> rig;

    /// Camera position as of the last update, world units.
    engine::Vec3 camPos;
    SpaceView spaceView;
    /// x: half width, y: half height of the visible rectangle, world units.
    engine::Vec2 camSize;

    /// Takes the camera and rig of its own object when none were set.
    void Awake() override;
    /// Nothing to set up; called by GameManager::Init.
    void Init() override {}
    /// Refreshes camSize, camPos and spaceView from the camera and the screen's shape.
    void OnUpdate() override;

    /// Whether the box overlaps the visible rectangle; edges count as inside.
    bool IsInView(const engine::Bounds2D& bounds) const;
    /// Whether the point lies inside the visible rectangle, edges included.
    bool IsInView(engine::Vec2 pos) const;

    void RemoveAllCameraTargets() override;
    void AddCameraTarget(engine::GameObject& target) override;
    void StopFollowing() override;
    engine::Vec3 cameraPosition() const override;
    void SetCameraPosition(engine::Vec3 position) override;
    void ZoomTo(float size, float seconds, std::function<void()> onDone) override;
    /// Moves the camera over `seconds` of scaled time, easing out; a newer move replaces it.
    void MoveCameraTo(engine::Vec3 position, float seconds) override;

private:
    engine::Tween move_;
};

}  // namespace slowshot
