/*
 * Gives the engine a builder function for each of three scenes, keyed by scene name. A builder
 * creates the scene's objects in code and wires the references between them by hand.
 */
#include "core/game_scenes.h"

#include "core/game_manager.h"
#include "core/game_play.h"
#include "core/app_services.h"
#include "core/game_scene.h"
#include "core/input_manager.h"
#include "core/pre_loading_scene.h"
#include "core/splash_scene.h"
#include "engine/core/engine.h"

namespace slowshot {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(std::string(ToString(SceneName::SplashScreen)), [](engine::Scene&) {
        // The services are created before the splash objects, so they exist when those start
        // asking for them.
        CreateAppServices();
        auto& background = engine::GameObject::Create("BGLoading");
        auto& splash = engine::GameObject::Create("SplashScene").AddComponent<SplashScene>();
        splash.tfBGLoading = engine::Handle<engine::GameObject>(&background);
    });
    engine.RegisterScene(std::string(ToString(SceneName::PreLoading)), [](engine::Scene&) {
        engine::GameObject::Create("PreLoadingScene").AddComponent<PreLoadingScene>();
    });
    engine.RegisterScene(std::string(ToString(SceneName::SampleScene)), [](engine::Scene&) {
        engine::GameObject::Create("GameScene").AddComponent<GameScene>();
        engine::GameObject::Create("GamePlay").AddComponent<GamePlay>();
        // Created ahead of the game manager, which takes its address below.
        auto& input = engine::GameObject::Create("InputManager").AddComponent<InputManager>();
        // The game manager sets the level up when it wakes: wire its references first.
        auto& managerObject = engine::GameObject::Create("GameManager");
        // While the object is inactive the added component does not wake; SetActive(true) below
        // triggers that.
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<GameManager>();
        manager.inputManager = &input;
        managerObject.SetActive(true);
    });
}

}  // namespace slowshot
