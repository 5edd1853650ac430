#include "level/camera_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/tween/tweens.h"

namespace slowshot {

void CameraManager::Awake() {
    if (!cam) cam = gameObject().GetComponent<engine::Camera>();
    if (!rig) rig = gameObject().GetComponent<engine::CameraRig>();
}

void CameraManager::OnUpdate() {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    // The rectangle the camera draws on this screen, so "on screen" means what the player sees.
    camSize.y = camera->halfHeight();
    // A screen of no height (a minimised window) keeps the last width rather than dividing by 0.
    if (engine::Device::Current().screenHeight > 0) camSize.x = camera->halfWidth();
    camPos = camera->transform().position();
    spaceView = {camPos.y + camSize.y, camPos.y - camSize.y, camPos.x - camSize.x, camPos.x + camSize.x};
}

bool CameraManager::IsInView(const engine::Bounds2D& b) const {
    return b.min.y <= spaceView.top && b.max.y >= spaceView.bottom && b.max.x >= spaceView.left &&
           b.min.x <= spaceView.right;
}

bool CameraManager::IsInView(engine::Vec2 p) const {
    return p.y <= spaceView.top && p.y >= spaceView.bottom && p.x >= spaceView.left && p.x <= spaceView.right;
}

void CameraManager::RemoveAllCameraTargets() {
    if (auto* r = rig.Get()) r->RemoveAllCameraTargets(0.0f);
}

void CameraManager::AddCameraTarget(engine::GameObject& target) {
    if (auto* r = rig.Get()) r->AddCameraTarget(target, 1.0f, 1.0f, 0.0f, {});
}

void CameraManager::StopFollowing() {
    if (auto* r = rig.Get()) r->followEnabled = false;
}

engine::Vec3 CameraManager::cameraPosition() const {
    const engine::Camera* camera = cam.Get();
    return camera ? camera->transform().position() : engine::Vec3{};
}

void CameraManager::SetCameraPosition(engine::Vec3 position) {
    if (auto* camera = cam.Get()) camera->transform().SetPosition(position);
}

void CameraManager::ZoomTo(float size, float seconds, std::function<void()> onDone) {
    engine::CameraRig* r = rig.Get();
    if (!r || !r->camera) {
        // Without a rig there is nothing to wait for; the caller's sequence goes on.
        if (auto* camera = cam.Get()) camera->orthographicSize = size;
        if (onDone) onDone();
        return;
    }
    r->UpdateScreenSize(size, seconds, engine::CameraEase::EaseInOut, std::move(onDone));
}

void CameraManager::MoveCameraTo(engine::Vec3 position, float seconds) {
    move_.Kill();
    if (auto* camera = cam.Get()) move_ = engine::Tweens::Move(camera->transform(), position, seconds);
}

}  // namespace slowshot
