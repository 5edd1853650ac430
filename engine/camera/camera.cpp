#include "engine/camera/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"

namespace engine {
namespace {
Camera* g_main = nullptr;

ViewTransform ViewOf(const Camera& c) {
    const auto& d = Device::Current();
    return {c.view(), d.screenWidth, d.screenHeight};
}
}  // namespace

float FitScale(float aspect) {
    // At the design aspect and wider the authored size stands as it is, to the bit; a screen of no
    // width has nothing to fit.
    if (!(aspect > 0.0f) || aspect >= kDesignAspect) return 1.0f;
    return kDesignAspect / aspect;
}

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
    list.view = view();
    list.clearColor = background;
}

View Camera::view() const { return View{transform().position().xy(), halfHeight()}; }

Vec2 Camera::ScreenToWorld(Vec2 screenPixels) const { return ViewOf(*this).ScreenToWorld(screenPixels); }
Vec2 Camera::WorldToScreen(Vec2 world) const { return ViewOf(*this).WorldToScreen(world); }

}  // namespace engine
