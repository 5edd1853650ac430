/*
 * Shades the screen in proportion to how far time is slowed, with translucent boxes in screen
 * space. Draw reads the current strength from the scene's input manager, lays one wash over
 * everything and then stacks bands along the four sides. No fade is stored between frames, so the
 * shade follows the time scale directly.
 */
#include "fx/slow_motion_vignette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/input_manager.h"
#include "common/time_scale.h"
#include "engine/platform/device.h"
#include "engine/render/render_list.h"

namespace slowshot {
namespace {

void Box(engine::RenderList& list, float left, float top, float right, float bottom, engine::Color color,
         int order) {
    const std::array<engine::Vec2, 4> corners{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    list.Polygon(corners, color, order, engine::DrawSpace::Screen);
}

engine::Color Faded(engine::Color c, uint8_t alpha, float strength) {
    // With strength held within 0 to 1 the result fits a byte: 14 at half strength gives 7.
    c.a = static_cast<uint8_t>(std::lround(alpha * strength));
    return c;
}

}  // namespace

float SlowMotionVignette::Strength(const TimeScale& timeScale) {
    return std::clamp(1.0f - timeScale.slowMotionScale(), 0.0f, 1.0f);
}

float SlowMotionVignette::strength() const {
    const InputManager* input = scene().input.Get();
    return input ? Strength(input->timeScale()) : 0.0f;
}

void SlowMotionVignette::Draw(engine::RenderList& list) {
    const float s = strength();
    const engine::Color band = Faded(color, kBandAlpha, s);
    // The band's alpha is the smaller one, so below a strength of about 0.036 it rounds to 0 and
    // the wash is skipped too.
    if (band.a == 0) return;
    const auto& device = engine::Device::Current();
    const float w = static_cast<float>(device.screenWidth);
    const float h = static_cast<float>(device.screenHeight);
    const float reach = std::min(w, h) * kReach;
    Box(list, 0.0f, 0.0f, w, h, Faded(color, kWashAlpha, s), kOrder);
    // Full-length bands on every side: the corners, covered twice, come out darkest.
    for (int i = 1; i <= kBands; ++i) {
        // On a shorter side of 1080 the depths run 27, 54 and on to 324, so all twelve bands cover
        // the very edge.
        const float d = reach * static_cast<float>(i) / kBands;
        Box(list, 0.0f, 0.0f, w, d, band, kOrder);
        Box(list, 0.0f, h - d, w, h, band, kOrder);
        Box(list, 0.0f, 0.0f, d, h, band, kOrder);
        Box(list, w - d, 0.0f, w, h, band, kOrder);
    }
}

}  // namespace slowshot
