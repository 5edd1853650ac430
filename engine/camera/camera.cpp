#include "engine/camera/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"

namespace engine {
namespace {
Camera* g_main = nullptr;

ViewTransform ViewOf(const Camera& c) {
    const auto& d = Device::Current();
    return {View{c.transform().position().xy(), c.orthographicSize}, d.screenWidth, d.screenHeight};
}
}  // namespace

Camera* Camera::main() {
    if (!g_main && Engine::Exists()) g_main = Engine::Get().FindFirstObjectOfType<Camera>();
    return g_main;
}

void Camera::Awake() {
    if (!g_main) g_main = this;
}

void Camera::OnDestroy() {
    if (g_main == this) g_main = nullptr;
}

float Camera::aspect() {
    const auto& d = Device::Current();
    return d.screenHeight > 0 ? static_cast<float>(d.screenWidth) / static_cast<float>(d.screenHeight) : 1.0f;
}

void Camera::Draw(RenderList& list) {
    if (g_main != this) return;
    list.view = View{transform().position().xy(), orthographicSize};
    list.clearColor = background;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPixels) const { return ViewOf(*this).ScreenToWorld(screenPixels); }
Vec2 Camera::WorldToScreen(Vec2 world) const { return ViewOf(*this).WorldToScreen(world); }

}  // namespace engine
