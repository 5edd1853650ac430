#include "level/camera_offset_custom.h"

#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace slowshot {

engine::CameraRig* CameraOffsetCustom::Rig() const { return rig ? rig : engine::CameraRig::Instance(); }

bool CameraOffsetCustom::IsRunning() {
    const GameManager* gm = engine::Engine::Get().FindFirstObjectOfType<GameManager>();
    return gm && gm->State() == GameManager::GameState::Running;
}

void CameraOffsetCustom::EnteredTrigger() {
    if (isEntered) return;
    isEntered = true;
    insideTrigger = true;
    if (onEntered) onEntered();
    engine::CameraRig* r = Rig();
    // In Start or Pause the boss would pull the camera away from the waiting player.
    if (engine::GameObject* boss = tfBoss.Get(); boss && r && !r->IsCameraTarget(*boss) && IsRunning())
        r->AddCameraTarget(*boss, 1.0f, 1.0f, 0.0f, {});
    TweenOffset(OffsetXTarget);
    isExited = false;
}

void CameraOffsetCustom::ExitedTrigger() {
    if (isExited) return;
    isExited = true;
    insideTrigger = false;
    if (onExited) onExited();
    TweenOffset(OffsetXBase);
    isEntered = false;
}

void CameraOffsetCustom::OnReset() {
    isEntered = false;
    isExited = false;
}

void CameraOffsetCustom::TweenOffset(float to) {
    if (tweening_) StopCoroutine(tween_);
    tweening_ = false;
    engine::CameraRig* r = Rig();
    if (!r) return;
    tween_ = StartCoroutine(IETweenOffset(r->OffsetX, to));
}

engine::Routine CameraOffsetCustom::IETweenOffset(float from, float to) {
    tweening_ = true;
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        engine::CameraRig* r = Rig();
        if (!r) break;
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        r->OffsetX = engine::Lerp(from, to, engine::EvaluateCameraEase(engine::CameraEase::EaseOut, t));
    }
    if (engine::CameraRig* r = Rig()) r->OffsetX = to;
    tweening_ = false;
}

}  // namespace slowshot
