#include "game/game_scene.h"

#include "engine/platform/device.h"
#include "engine/render/render_list.h"
#include "game/game_flow_seams.h"
#include "game/game_manager.h"

namespace slowshot {

GameScene* GameScene::instance = nullptr;

void GameScene::Awake() {
    BaseScene::Awake();
    instance = this;
}

void GameScene::Start() { BaseScene::Start(); }

void GameScene::OnPause() {
    GameFlowSeams::audio().PlaySound("Button_Click");
    // Through ChangeState, so that the pause's begin action stops time.
    GameManager& game = GameManager::Instance();
    if (game.State() == GameManager::GameState::Running) game.ChangeState(GameManager::GameState::Pause);
    GameFlowSeams::popups().OpenPopup("PopupPause");
}

void GameScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const engine::Vec2 sky[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    list.Polygon(sky, {58, 92, 128, 255}, -1000, engine::DrawSpace::Screen);
}

}  // namespace slowshot
