/*
 * Runs the loading step before the game scene: a coroutine waits for the popups to preload, then
 * compares this build's version code with the one the remote configuration asks for. It either
 * opens the update prompt or goes straight on, and both paths end in GoToGame, the prompt's
 * through its close callback.
 */
#include "game/pre_loading_scene.h"

#include "engine/platform/device.h"
#include "engine/render/render_list.h"

namespace slowshot {

bool PreLoadingScene::IsUpdateRequired(bool remoteConfigReady, int versionCode, int requiredVersion) {
    // Equal codes pass: with 15 required, 14 is prompted and 15 is not.
    return remoteConfigReady && versionCode < requiredVersion;
}

void PreLoadingScene::Start() { StartCoroutine(IEStart()); }

engine::Routine PreLoadingScene::IEStart() {
    // Held for the whole routine: the services outlive the scene, which a load may end meanwhile.
    const std::shared_ptr<Services> services = scene().services;
    co_await services->popups().OnPreLoadPopup();
    const IRemoteConfig& remote = services->remoteConfig();
    const int required = remote.GetIntValue("android_version", 0);
    if (IsUpdateRequired(remote.IsInit(), BaseScene::vs_device, required)) {
        // The prompt can outlast this scene, so its callback keeps a handle and does nothing once
        // the scene is gone.
        services->popups().ShowPopupUpdateGame([self = engine::Handle<PreLoadingScene>(this)] {
            if (auto* s = self.Get()) s->GoToGame();
        });
    } else {
        GoToGame();
    }
}

void PreLoadingScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const engine::Vec2 bg[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    list.Polygon(bg, {22, 26, 38, 255}, 0, engine::DrawSpace::Screen);
    list.Text({w * 0.5f, h * 0.5f}, "Preparing...", 24.0f, {200, 205, 215, 255}, engine::TextAlign::Center, 1,
              engine::DrawSpace::Screen);
}

}  // namespace slowshot
