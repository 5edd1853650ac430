/*
 * Switches scenes behind a full-screen overlay. SceneLoader passes the name to the single
 * LoadingScreen, whose routine raises alpha_ to 1, asks the engine for the scene, then lowers
 * alpha_ to 0. Draw only reads alpha_, so the routine alone decides what is seen.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace engine {

LoadingScreen& LoadingScreen::Instance() {
    if (auto* found = Engine::Get().FindFirstObjectOfType<LoadingScreen>(true)) return *found;
    GameObject& go = GameObject::Create("LoadingScreen");
    // The overlay must outlive the scene change, since its routine still has to fade out
    // afterwards.
    Engine::Get().DontDestroyOnLoad(go);
    return go.AddComponent<LoadingScreen>();
}

void LoadingScreen::Show(std::string sceneName) {
    if (showing_) {
        // A second request while one is on its way just retargets the load.
        Engine::Get().LoadScene(sceneName);
        return;
    }
    StartCoroutine(IEShow(std::move(sceneName)));
}

Routine LoadingScreen::IEShow(std::string sceneName) {
    // Set before the first wait, so a Show arriving during the fade does not start a second
    // routine.
    showing_ = true;
    for (double start = Time::realtimeSinceStartup(); alpha_ < 1.0f;) {
        co_await NextFrame{};
        // Real time keeps the fade moving when the time scale is 0. At 0.06 s of the 0.15 s fade,
        // alpha_ is 0.4.
        alpha_ = static_cast<float>(std::min(1.0, (Time::realtimeSinceStartup() - start) / kFadeInSeconds));
    }
    Engine::Get().LoadScene(sceneName);
    co_await NextFrame{};  // the load happens at the end of the frame that asked for it
    // The clock is read again here, so the fade-in does not use up part of the fade-out.
    for (double start = Time::realtimeSinceStartup(); alpha_ > 0.0f;) {
        co_await NextFrame{};
        alpha_ = 1.0f -
                 static_cast<float>(std::min(1.0, (Time::realtimeSinceStartup() - start) / kFadeOutSeconds));
    }
    showing_ = false;
}

void LoadingScreen::Draw(RenderList& list) {
    if (alpha_ <= 0.0f) return;
    const auto& d = Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const Vec2 quad[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The text goes one order above the backdrop, so the backdrop does not cover it.
    constexpr int kOverEverything = 1 << 20;
    list.Polygon(quad, Color{12, 12, 16, 255}.WithAlpha(alpha_), kOverEverything, DrawSpace::Screen);
    list.Text({w * 0.5f, h * 0.5f}, "Loading...", 28.0f, Color{230, 230, 230, 255}.WithAlpha(alpha_),
              TextAlign::Center, kOverEverything + 1, DrawSpace::Screen);
}

void SceneLoader::LoadScene(std::string_view sceneName) {
    LoadingScreen::Instance().Show(std::string(sceneName));
}

void SceneLoader::LoadSceneDirect(std::string_view sceneName) { Engine::Get().LoadScene(sceneName); }

}  // namespace engine
