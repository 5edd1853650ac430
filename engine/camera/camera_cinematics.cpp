/*
 * Drives a CameraRig through the stops by holding its position override for the whole sequence.
 * IEPlay takes the stops in order and waits on IEFly for each flight and for the return. Goals are
 * looked up again every frame, so a moving target or follow position is still met.
 */
#include "engine/camera/camera_cinematics.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void CameraCinematics::Play() {
    if (playing_) return;
    if (!rig) rig = CameraRig::Instance();
    if (!rig) return;
    StartCoroutine(IEPlay());
}

void CameraCinematics::OnDisable() {
    // Only a sequence in progress releases the override, and the rig may already be gone.
    if (CameraRig* r = rig.Get(); playing_ && r) r->ReleasePositionOverride();
    playing_ = false;
}

Vec2 CameraCinematics::StopPosition(const Stop& s) const {
    const GameObject* o = s.target.Get();
    return o ? o->transform().position().xy() : s.point;
}

Routine CameraCinematics::IEFly(CameraRig& r, Vec2 from, const Stop* stop, float duration) {
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await NextFrame{};
        elapsed += Time::deltaTime();
        const Vec2 to = stop ? StopPosition(*stop) : r.FollowPosition();
        r.SetPositionOverride(
            Vec2::Lerp(from, to, EvaluateCameraEase(ease, duration > 0 ? elapsed / duration : 1)));
    }
    // Lands exactly on the goal, and is the whole flight when `duration` is 0 and the loop does
    // not run.
    r.SetPositionOverride(stop ? StopPosition(*stop) : r.FollowPosition());
}

Routine CameraCinematics::IEPlay() {
    playing_ = true;
    CameraRig& r = *rig.Get();
    for (auto& f : onStarted) f();
    Vec2 at = r.transform().position().xy();
    r.SetPositionOverride(at);
    for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        if (s.zoom > 0.0f) r.UpdateScreenSize(s.zoom, s.easeInDuration, ease);
        co_await IEFly(r, at, &s, s.easeInDuration);
        for (auto& f : onTargetReached) f(static_cast<int>(i));
        for (float held = 0.0f; held < s.holdDuration;) {
            co_await NextFrame{};
            held += Time::deltaTime();
            r.SetPositionOverride(StopPosition(s));
        }
        for (auto& f : onTargetHoldFinished) f(static_cast<int>(i));
        at = r.transform().position().xy();
    }
    co_await IEFly(r, at, nullptr, endDuration);
    r.ReleasePositionOverride();
    // Cleared before the onFinished calls, so a listener can start the sequence again with Play.
    playing_ = false;
    for (auto& f : onFinished) f();
}

}  // namespace engine
