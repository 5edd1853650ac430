#pragma once

#include <functional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

/// How a size change or a cinematic move eases.
enum class CameraEase { Linear, EaseOut, EaseInOut };
float EvaluateCameraEase(CameraEase ease, float t01);

/// Moves its camera to frame a set of follow targets, with a horizontal framing offset, a left
/// boundary, animated zoom, and position overrides for cinematics. Runs in the late calls.
class CameraRig : public Component {
public:
    struct Target {
        Handle<GameObject> object;
        float influenceH = 1.0f;
        float influenceV = 1.0f;
        Vec2 offset;
        float weight = 1.0f;         ///< blends in from 0 to 1 over blendDuration
        float blendDuration = 0.0f;  ///< seconds
    };

    /// The rig of the scene (the first live one), or null.
    static CameraRig* Instance();

    void AddCameraTarget(GameObject& target, float influenceH = 1.0f, float influenceV = 1.0f,
                         float blendDuration = 0.0f, Vec2 offset = {});
    void RemoveCameraTarget(const GameObject& target);
    /// Removes every target; with a blend time of 0 at once.
    void RemoveAllCameraTargets(float blendDuration = 0.0f);
    bool IsCameraTarget(const GameObject& target) const;
    const std::vector<Target>& targets() const { return targets_; }
    /// The influence-weighted midpoint of the live targets; false when there are none.
    bool TargetsMidPoint(Vec2& out) const;

    /// Changes the orthographic size over `duration` seconds, then calls `onDone`.
    void UpdateScreenSize(float size, float duration, CameraEase ease = CameraEase::EaseInOut,
                          std::function<void()> onDone = {});

    /// Places the camera from code (cinematics); the rig stops following until released.
    void SetPositionOverride(Vec2 position) {
        overriding_ = true;
        override_ = position;
    }
    void ReleasePositionOverride() { overriding_ = false; }
    /// Where following would put the camera now.
    Vec2 FollowPosition() const;
    /// Jumps to the follow position at once.
    void CenterOnTargets();

    void Awake() override;
    void LateUpdate() override;

    Camera* camera = nullptr;
    bool followEnabled = true;
    /// Horizontal framing offset as a fraction of the camera's half width (positive looks ahead).
    float OffsetX = 0.0f;
    /// Seconds the camera takes to catch up with its targets (0 = locked on).
    float smoothness = 0.12f;
    bool UseLeftBoundary = false;
    float LeftBoundary = 0.0f;

private:
    std::vector<Target> targets_;
    Vec2 velocity_;
    bool overriding_ = false;
    Vec2 override_;
    // Zoom in progress.
    bool zooming_ = false;
    float zoomFrom_ = 0.0f, zoomTo_ = 0.0f, zoomDuration_ = 0.0f, zoomElapsed_ = 0.0f;
    CameraEase zoomEase_ = CameraEase::Linear;
    std::function<void()> zoomDone_;
};

}  // namespace engine
