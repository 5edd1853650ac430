#include "core/game_scenes.h"

#include "core/game_scene.h"
#include "core/pre_loading_scene.h"
#include "core/splash_scene.h"
#include "engine/core/engine.h"

namespace slowshot {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(std::string(ToString(SceneName::SplashScreen)), [](engine::Scene&) {
        auto& background = engine::GameObject::Create("BGLoading");
        auto& splash = engine::GameObject::Create("SplashScene").AddComponent<SplashScene>();
        splash.tfBGLoading = engine::Handle<engine::GameObject>(&background);
    });
    engine.RegisterScene(std::string(ToString(SceneName::PreLoading)), [](engine::Scene&) {
        engine::GameObject::Create("PreLoadingScene").AddComponent<PreLoadingScene>();
    });
    engine.RegisterScene(std::string(ToString(SceneName::SampleScene)), [](engine::Scene&) {
        engine::GameObject::Create("GameScene").AddComponent<GameScene>();
    });
}

}  // namespace slowshot
