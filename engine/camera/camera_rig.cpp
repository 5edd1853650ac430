/*
 * Moves its object, and sizes its camera, from a weighted list of targets. LateUpdate works in a
 * fixed order: it blends the weights, drops dead targets, advances the zoom, then places the
 * object at the override or moves it towards FollowPosition. The zoom comes before the move
 * because the offset and the left boundary depend on the camera's half-width, which follows from
 * its size.
 */
#include "engine/camera/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"

namespace engine {

float EvaluateCameraEase(CameraEase ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case CameraEase::Linear:
            return t;
        case CameraEase::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case CameraEase::EaseInOut:
            // The two halves meet at 0.5: t 0.25 gives 0.125 and t 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

CameraRig* CameraRig::Instance() {
    return Engine::Exists() ? Engine::Get().FindFirstObjectOfType<CameraRig>() : nullptr;
}

void CameraRig::Awake() {
    if (!camera) camera = gameObject().GetComponent<Camera>();
}

void CameraRig::AddCameraTarget(GameObject& target, float influenceH, float influenceV, float blendDuration,
                                Vec2 offset) {
    // A target already in the list keeps its first settings; the new ones are ignored.
    if (IsCameraTarget(target)) return;
    Target t;
    t.object = Handle<GameObject>(&target);
    t.influenceH = influenceH;
    t.influenceV = influenceV;
    t.offset = offset;
    t.blendDuration = std::max(0.0f, blendDuration);
    t.weight = t.blendDuration > 0.0f ? 0.0f : 1.0f;
    targets_.push_back(t);
}

void CameraRig::RemoveCameraTarget(const GameObject& target) {
    std::erase_if(targets_, [&](const Target& t) { return !t.object || t.object.Is(&target); });
}

void CameraRig::RemoveAllCameraTargets(float /*blendDuration*/) {
    // Every caller removes at once; a blended removal would keep dead framing alive for a while.
    targets_.clear();
    velocity_ = {};
}

bool CameraRig::IsCameraTarget(const GameObject& target) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return t.object.Is(&target); });
}

bool CameraRig::TargetsMidPoint(Vec2& out) const {
    float sx = 0, sy = 0, wx = 0, wy = 0;
    for (const Target& t : targets_) {
        const GameObject* o = t.object.Get();
        if (!o) continue;
        const Vec2 p = o->transform().position().xy() + t.offset;
        // A weighted mean for each axis: targets at x 0 with weight 1 and x 10 with weight 0.5,
        // both of influence 1, give 5 / 1.5, about 3.33.
        sx += p.x * t.influenceH * t.weight;
        wx += t.influenceH * t.weight;
        sy += p.y * t.influenceV * t.weight;
        wy += t.influenceV * t.weight;
    }
    if (wx <= 0.0f && wy <= 0.0f) return false;
    const Vec2 here = transform().position().xy();
    out = {wx > 0.0f ? sx / wx : here.x, wy > 0.0f ? sy / wy : here.y};
    return true;
}

Vec2 CameraRig::FollowPosition() const {
    Vec2 p = transform().position().xy();
    // With no target to follow, the offset must not be added, or the goal would run ahead of the
    // rig every frame.
    if (!TargetsMidPoint(p)) return transform().position().xy();
    const float halfW = camera ? camera->halfWidth() : 0.0f;
    p.x += OffsetX * halfW;
    // The centre stays half a screen right of the boundary: with the boundary at 0 and halfW 8, x
    // is at least 8.
    if (UseLeftBoundary) p.x = std::max(p.x, LeftBoundary + halfW);
    return p;
}

void CameraRig::CenterOnTargets() {
    const Vec3 at = transform().position();
    transform().SetPosition(Vec3{FollowPosition(), at.z});
    velocity_ = {};
}

void CameraRig::UpdateScreenSize(float size, float duration, CameraEase ease, std::function<void()> onDone) {
    if (!camera) return;
    // Starting from the current size lets a call during a zoom carry on without a jump.
    zoomFrom_ = camera->orthographicSize;
    zoomTo_ = size;
    zoomDuration_ = std::max(0.0f, duration);
    zoomElapsed_ = 0.0f;
    zoomEase_ = ease;
    zoomDone_ = std::move(onDone);
    zooming_ = true;
}

void CameraRig::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Target& t : targets_)
        if (t.weight < 1.0f)
            t.weight = t.blendDuration > 0.0f ? std::min(1.0f, t.weight + dt / t.blendDuration) : 1.0f;
    std::erase_if(targets_, [](const Target& t) { return !t.object; });

    if (zooming_ && camera) {
        zoomElapsed_ += dt;
        const float k = zoomDuration_ > 0.0f ? zoomElapsed_ / zoomDuration_ : 1.0f;
        camera->orthographicSize = Lerp(zoomFrom_, zoomTo_, EvaluateCameraEase(zoomEase_, k));
        // zooming_ is cleared and the callback moved out before it runs, so it can start another
        // zoom with UpdateScreenSize.
        if (k >= 1.0f) {
            zooming_ = false;
            camera->orthographicSize = zoomTo_;
            if (auto done = std::move(zoomDone_)) done();
        }
    }

    const Vec3 at = transform().position();
    if (overriding_) {
        transform().SetPosition(Vec3{override_, at.z});
        // Damping starts from rest once the override ends.
        velocity_ = {};
        return;
    }
    if (!followEnabled) return;
    const Vec2 goal = FollowPosition();
    Vec2 p = at.xy();
    if (smoothness > 0.0f) {
        p = SmoothDamp(p, goal, velocity_, smoothness, dt);
    } else {
        p = goal;
        velocity_ = {};
    }
    // The goal is already limited, but a damped position can lag to the left of it, for instance
    // when a zoom out widens the view.
    if (UseLeftBoundary && camera) p.x = std::max(p.x, LeftBoundary + camera->halfWidth());
    transform().SetPosition(Vec3{p, at.z});
}

}  // namespace engine
