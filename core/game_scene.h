#pragma once

#include "core/base_scene.h"

namespace slowshot {

/// Controller of the game scene, where every attempt at a level happens.
class GameScene : public BaseScene {
public:
    GameScene() : BaseScene(SceneName::SampleScene) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Draw(engine::RenderList& list) override;

    static GameScene* instance;
};

}  // namespace slowshot
