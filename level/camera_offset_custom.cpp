#include "level/camera_offset_custom.h"

#include "engine/tween/tweens.h"

namespace slowshot {

engine::CameraRig* CameraOffsetCustom::Rig() const { return rig; }

bool CameraOffsetCustom::IsRunning() const {
    const IGameManager* gm = gameManager.Get();
    return gm && gm->State() == GameState::Running;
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
    tween_.Kill();
    engine::CameraRig* r = Rig();
    if (!r) return;
    // Owned by the rig: the setter touches nothing else.
    tween_ = engine::Tweens::To<float>(
        *r, [r] { return r->OffsetX; }, [r](float x) { r->OffsetX = x; }, to, duration);
}

}  // namespace slowshot
