#pragma once

#include "game/base_scene.h"

namespace slowshot {

/// Controller of the game scene, where every attempt at a level happens.
class GameScene : public BaseScene {
public:
    GameScene() : BaseScene(SceneName::SampleScene) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Draw(engine::RenderList& list) override;

    /// The HUD pause button: pauses a running game, then opens the pause screen in any state.
    void OnPause();
};

}  // namespace slowshot
