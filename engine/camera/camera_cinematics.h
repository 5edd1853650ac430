#pragma once

#include <functional>
#include <vector>

#include "engine/camera/camera_rig.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

/// An authored camera sequence: fly to each stop, hold there, then return to following.
/// Notices: started, stop i reached, hold at stop i finished, finished.
class CameraCinematics : public Component {
public:
    struct Stop {
        Handle<GameObject> target;  ///< followed while at the stop; when absent, `point` is used
        Vec2 point;
        float easeInDuration = 1.0f;  ///< seconds to fly there
        float holdDuration = 1.0f;    ///< seconds to stay
        float zoom = 0.0f;            ///< orthographic size at the stop; 0 keeps the current one
    };

    std::vector<Stop> stops;
    float endDuration = 1.0f;  ///< seconds to fly back to the follow position
    CameraEase ease = CameraEase::EaseInOut;
    /// The scene's rig when left empty; weak, since the rig may go first when the scene ends.
    Handle<CameraRig> rig;

    std::vector<std::function<void()>> onStarted;
    std::vector<std::function<void(int)>> onTargetReached;
    std::vector<std::function<void(int)>> onTargetHoldFinished;
    std::vector<std::function<void()>> onFinished;

    /// Plays the sequence once; ignored while it is already playing.
    void Play();
    bool isPlaying() const { return playing_; }

    void OnDisable() override;

private:
    Routine IEPlay();
    Routine IEFly(CameraRig& rig, Vec2 from, const Stop* stop, float duration);
    Vec2 StopPosition(const Stop& s) const;
    bool playing_ = false;
};

}  // namespace engine
