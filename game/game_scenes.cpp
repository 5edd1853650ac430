#include "game/game_scenes.h"

#include "combat/bullet_library.h"
#include "combat/player.h"
#include "combat/player_builder.h"
#include "common/input_manager.h"
#include "common/interface_handle.h"
#include "common/pool_manager.h"
#include "common/scene_context.h"
#include "common/str_tag.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "fx/backdrop.h"
#include "fx/fx_manager.h"
#include "game/app_services.h"
#include "game/end_of_run_prompt.h"
#include "game/game_manager.h"
#include "game/game_play.h"
#include "game/game_scene.h"
#include "game/layer_collisions.h"
#include "game/map_content.h"
#include "game/pre_loading_scene.h"
#include "game/splash_scene.h"
#include "level/camera_manager.h"
#include "level/map_manager.h"

namespace slowshot {
namespace {

// Depth of the game camera: in front of everything the maps place.
constexpr float kCameraDepth = -10.0f;

/// The main camera with its rig, and the game's camera manager beside them.
CameraManager& CreateCamera() {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(StrTag::MainCamera);
    cameraObject.transform().SetPosition({0.0f, 0.0f, kCameraDepth});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& rig = cameraObject.AddComponent<engine::CameraRig>();
    auto& manager = engine::GameObject::Create("CameraManager").AddComponent<CameraManager>();
    manager.cam = &camera;
    manager.rig = &rig;
    return manager;
}

/// The level registry with both modes' catalogues. A catalogue that does not load is logged and
/// left empty: the registry then loads no map and the game manager refuses to start the run.
MapManager& CreateMapManager() {
    auto& maps = engine::GameObject::Create("MapManager").AddComponent<MapManager>();
    maps.speed = kMapRideSpeed;
    maps.mapdata = MapManager::LoadCatalogue(MapManager::kNormalMapDataPath);
    maps.headShotMapData = MapManager::LoadCatalogue(MapManager::kHeadShotMapDataPath);
    return maps;
}

/// A fresh context for one scene, sharing the process's services.
std::shared_ptr<SceneContext> NewScene(const std::shared_ptr<Services>& services) {
    return std::make_shared<SceneContext>(services);
}

/// The game scene: its managers, created in the order they need each other and wired into one
/// context, which every one of them (and everything they build) gets.
void BuildGameScene(const std::shared_ptr<Services>& services) {
    const auto scene = NewScene(services);
    auto& controllerObject = engine::GameObject::Create("GameScene");
    auto& controller = controllerObject.AddComponent<GameScene>();
    scene->hud = InterfaceHandle<IHud>(controller);
    engine::GameObject::Create("GamePlay").AddComponent<GamePlay>();
    scene->pools = &engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
    scene->bullets = &engine::GameObject::Create("BulletLibrary").AddComponent<BulletLibrary>();
    auto& input = engine::GameObject::Create("InputManager").AddComponent<InputManager>();
    scene->input = &input;
    CameraManager& cameraManager = CreateCamera();
    scene->camera = &cameraManager;
    engine::GameObject::Create("Backdrop").AddComponent<Backdrop>();
    // After the camera: the reward counters the coin and gem icons fly to ride with it.
    auto& fx = engine::GameObject::Create("FxManager").AddComponent<FxManager>();
    scene->effects = engine::Handle<IEffects>(&fx.gameplayEffects(), fx);
    MapManager& mapManager = CreateMapManager();
    scene->maps = &mapManager;
    ConfigureLayerCollisions(engine::PhysicsWorld::Get());
    RegisterMapContent();
    Player& player = CreatePlayer(scene);
    scene->player = &player;
    scene->playerControls = InterfaceHandle<IPlayerSeam>(player);
    // The game manager sets the level up when it wakes: wire it and the scene first.
    auto& managerObject = engine::GameObject::Create("GameManager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<GameManager>();
    scene->gameManager = InterfaceHandle<IGameManager>(manager);
    manager.inputManager = &input;
    manager.cameraManager = InterfaceHandle<ICameraManagerSeam>(cameraManager);
    manager.mapManager = InterfaceHandle<IMapManagerSeam>(mapManager);
    manager.player = InterfaceHandle<IPlayerSeam>(player);
    manager.gameScene = &controller;
    auto& prompt = engine::GameObject::Create("EndOfRunPrompt").AddComponent<EndOfRunPrompt>();
    prompt.gameManager = &manager;
    for (SceneComponent* part : std::initializer_list<SceneComponent*>{&controller, &input, &cameraManager,
                                                                       &fx, &mapManager, &manager, &prompt})
        part->SetScene(scene);
    managerObject.SetActive(true);
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<Services> services) {
    engine.RegisterScene(std::string(ToString(SceneName::SplashScreen)), [services](engine::Scene&) {
        CreateAppServices(services);
        auto& background = engine::GameObject::Create("BGLoading");
        auto& splash = engine::GameObject::Create("SplashScene").AddComponent<SplashScene>();
        splash.SetScene(NewScene(services));
        splash.tfBGLoading = engine::Handle<engine::GameObject>(&background);
    });
    engine.RegisterScene(std::string(ToString(SceneName::PreLoading)), [services](engine::Scene&) {
        engine::GameObject::Create("PreLoadingScene")
            .AddComponent<PreLoadingScene>()
            .SetScene(NewScene(services));
    });
    engine.RegisterScene(std::string(ToString(SceneName::SampleScene)),
                         [services](engine::Scene&) { BuildGameScene(services); });
}

}  // namespace slowshot
