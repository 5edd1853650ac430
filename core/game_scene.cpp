/*
 * Publishes the live scene through a static pointer and paints a sky over the whole screen, with
 * ground across its last 28 percent.
 */
#include "core/game_scene.h"

#include "engine/platform/device.h"
#include "engine/render/render_list.h"

namespace slowshot {

GameScene* GameScene::instance = nullptr;

void GameScene::Awake() {
    BaseScene::Awake();
    instance = this;
}

void GameScene::Start() { BaseScene::Start(); }

void GameScene::OnDestroy() {
    // A scene destroyed after another has woken must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void GameScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const engine::Vec2 sky[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    list.Polygon(sky, {58, 92, 128, 255}, -1000, engine::DrawSpace::Screen);
    // At a height of 1000 the ground spans y = 720 to 1000.
    const engine::Vec2 ground[] = {{0, h * 0.72f}, {w, h * 0.72f}, {w, h}, {0, h}};
    list.Polygon(ground, {64, 52, 44, 255}, -999, engine::DrawSpace::Screen);
}

}  // namespace slowshot
