/*
 * Sets up the application at start, shows an emblem with the version, and after one second loads
 * the pre-loading scene. The coroutine stores the version code in BaseScene::vs_device, which the
 * pre-loading scene compares with the required version, so that has to happen before the load. It
 * also builds the label that Draw prints.
 */
#include "game/splash_scene.h"

#include <cmath>

#include "common/this_platform.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/render/render_list.h"

namespace slowshot {

std::string SplashScene::MakeVersionLabel(const std::string& versionString, int versionCode) {
    return "v " + versionString + " (" + std::to_string(versionCode) + ")";
}

void SplashScene::Start() { StartCoroutine(IEStart()); }

engine::Routine SplashScene::IEStart() {
    engine::Application::SetTargetFrameRate(60);
    BaseScene::vs_device = version_device;
    engine::Application::SetScreenNeverSleeps(true);
    // Widens the background on x alone; Draw reads this scale back to size its rectangle.
    if (ThisPlatform::IsTablet())
        if (auto* bg = tfBGLoading.Get()) bg->transform().SetLocalScale({1.2f, 1.0f});
    version = MakeVersionLabel(engine::Device::Current().version, version_device);
    txtVersion = version;
    co_await engine::Seconds{1.0f};
    SceneLoader->LoadSceneDirect(ToString(SceneName::PreLoading));
}

void SplashScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    float sx = 1.0f;
    if (auto* bg = tfBGLoading.Get()) sx = bg->transform().localScale().x;
    // A screen 1000 wide with scale 1.2 gives 600, so the background runs from -100 to 1100 and
    // stays centred.
    const float halfW = w * 0.5f * sx;
    const engine::Vec2 bg[] = {
        {w * 0.5f - halfW, 0}, {w * 0.5f + halfW, 0}, {w * 0.5f + halfW, h}, {w * 0.5f - halfW, h}};
    list.Polygon(bg, {22, 26, 38, 255}, 0, engine::DrawSpace::Screen);
    // A drawn bow and arrow as the emblem.
    const engine::Vec2 c{w * 0.5f, h * 0.42f};
    const float r = w * 0.18f;
    engine::Vec2 arc[13];
    for (int i = 0; i < 13; ++i) {
        // Thirteen points 15 degrees apart run from -90 to 90 degrees, so arc[0] and arc[12] are
        // the bow's tips and arc[6], at angle 0, is its furthest point to the right.
        const float a = (-90.0f + 15.0f * i) * engine::kDeg2Rad;
        arc[i] = c + engine::Vec2{std::cos(a) * r * 0.55f, std::sin(a) * r};
    }
    list.Line(arc, 6.0f, {214, 164, 92, 255}, 1, engine::DrawSpace::Screen);
    // The tips lie at c.x, so a nock left of them bends the string back as if drawn.
    const engine::Vec2 nock{c.x - r * 0.45f, c.y};
    const engine::Vec2 string[] = {arc[0], nock, arc[12]};
    list.Line(string, 2.0f, {235, 235, 235, 255}, 1, engine::DrawSpace::Screen);
    const engine::Vec2 arrow[] = {nock, {c.x + r * 0.9f, c.y}};
    list.Line(arrow, 3.0f, {235, 235, 235, 255}, 2, engine::DrawSpace::Screen);
    // The head spans 0.85 r to 1.05 r, so it covers the end of the shaft at 0.9 r.
    const engine::Vec2 head[] = {
        {c.x + r * 1.05f, c.y}, {c.x + r * 0.85f, c.y - 8.0f}, {c.x + r * 0.85f, c.y + 8.0f}};
    list.Polygon(head, {235, 235, 235, 255}, 2, engine::DrawSpace::Screen);
    list.Text({w * 0.5f, h * 0.62f}, "SLOWSHOT", 44.0f, {245, 214, 120, 255}, engine::TextAlign::Center, 3,
              engine::DrawSpace::Screen);
    list.Text({w * 0.5f, h - 40.0f}, txtVersion, 18.0f, {170, 175, 190, 255}, engine::TextAlign::Center, 3,
              engine::DrawSpace::Screen);
}

}  // namespace slowshot
