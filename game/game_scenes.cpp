#include "game/game_scenes.h"

#include "combat/player.h"
#include "combat/player_builder.h"
#include "common/input_manager.h"
#include "common/interface_handle.h"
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
#include "game/pre_loading_scene.h"
#include "game/splash_scene.h"
#include "level/camera_manager.h"
#include "level/map_content.h"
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

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(std::string(ToString(SceneName::SplashScreen)), [](engine::Scene&) {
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
        auto& input = engine::GameObject::Create("InputManager").AddComponent<InputManager>();
        CameraManager& cameraManager = CreateCamera();
        engine::GameObject::Create("Backdrop").AddComponent<Backdrop>();
        // After the camera: the reward counters the coin and gem icons fly to ride with it.
        engine::GameObject::Create("FxManager").AddComponent<FxManager>();
        MapManager& mapManager = CreateMapManager();
        ConfigureLayerCollisions(engine::PhysicsWorld::Get());
        Player& player = CreatePlayer(mapManager);
        // The game manager sets the level up when it wakes: wire its references first.
        auto& managerObject = engine::GameObject::Create("GameManager");
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<GameManager>();
        manager.inputManager = &input;
        manager.cameraManager = InterfaceHandle<ICameraManagerSeam>(cameraManager);
        manager.mapManager = InterfaceHandle<IMapManagerSeam>(mapManager);
        manager.player = InterfaceHandle<IPlayerSeam>(player);
        managerObject.SetActive(true);
        engine::GameObject::Create("EndOfRunPrompt").AddComponent<EndOfRunPrompt>().gameManager = &manager;
    });
}

}  // namespace slowshot
