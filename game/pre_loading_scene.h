#pragma once

#include "game/base_scene.h"

namespace slowshot {

/// Second scene: preloads the popups, offers a required update, then opens the game scene.
class PreLoadingScene : public BaseScene {
public:
    PreLoadingScene() : BaseScene(SceneName::PreLoading) {}

    void Start() override;
    void Draw(engine::RenderList& list) override;

    /// Whether the update prompt is due: only once the remote configuration is ready.
    static bool IsUpdateRequired(bool remoteConfigReady, int versionCode, int requiredVersion);

private:
    engine::Routine IEStart();
    void GoToGame() { OnNextScene(SceneName::SampleScene); }
};

}  // namespace slowshot
