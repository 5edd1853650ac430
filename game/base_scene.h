#pragma once

#include "common/scene_component.h"
#include "common/scene_name.h"
#include "engine/core/scene_loader.h"

namespace slowshot {

/// Base of the three scenes' controllers: which scene this is, and switching to the next one.
class BaseScene : public SceneComponent {
public:
    explicit BaseScene(SceneName name) : sceneName(name) {}

    void Awake() override;
    /// The game scene's controller calls this from its own start; it records the scene.
    void Start() override { lastSceneName = sceneName; }
    /// Loads `scene_name` behind the loading screen.
    void OnNextScene(SceneName scene_name);

    SceneName sceneName;
    engine::SceneLoader* SceneLoader = nullptr;

    /// The last scene whose controller started; SplashScreen until the game scene has started once.
    static inline SceneName lastSceneName = SceneName::SplashScreen;
    /// The build's version code, set by the splash scene.
    static inline int vs_device = 0;
};

}  // namespace slowshot
