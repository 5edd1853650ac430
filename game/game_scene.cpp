#include "game/game_scene.h"

#include "common/sound_names.h"
#include "engine/platform/device.h"
#include "engine/render/render_list.h"

namespace slowshot {

void GameScene::Awake() { BaseScene::Awake(); }

void GameScene::Start() { BaseScene::Start(); }

void GameScene::OnPause() {
    Services& services = *scene().services;
    services.audio().PlaySound(sounds::ButtonClick);
    // Through ChangeState, so that the pause's begin action stops time.
    if (IGameManager* game = scene().gameManager.Get(); game && game->State() == GameState::Running)
        game->ChangeState(GameState::Pause);
    services.popups().OpenPopup("PopupPause");
}

void GameScene::OnDestroy() {}

void GameScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const engine::Vec2 sky[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    list.Polygon(sky, {58, 92, 128, 255}, -1000, engine::DrawSpace::Screen);
}

}  // namespace slowshot
