/*
 * Draws a two-layer beam between two points with bright bands moving along it. Show and Off pair
 * the shown flag with membership of the update list, OnUpdate runs the scroll offset down, and
 * Draw turns that offset into band positions.
 */
#include "combat/laser_beam.h"

#include <array>
#include <cmath>

#include "common/i_game_manager.h"
#include "common/scene_context.h"
#include "engine/core/time.h"
#include "engine/render/render_list.h"

namespace slowshot {
namespace {

// World length of one band of the scrolling texture.
constexpr float kBandLength = 0.6f;

}  // namespace

void LaserBoss::Show(engine::Vec3 start, engine::Vec3 end) {
    tfStart = start;
    tfEnd = end;
    offset = {};
    // A second Show while visible restarts the scroll without entering the update list twice.
    if (!shown_)
        if (IGameManager* gm = scene().gameManager.Get()) gm->UpdateList(this);
    shown_ = true;
}

void LaserBoss::MoveTo(engine::Vec3 start, engine::Vec3 end) {
    if (!shown_) return;
    tfStart = start;
    tfEnd = end;
}

void LaserBoss::Off() {
    if (!shown_) return;
    shown_ = false;
    if (IGameManager* gm = scene().gameManager.Get()) gm->RemoveAtUpdateList(this);
}

void LaserBoss::OnUpdate() {
    if (shown_) offset.x -= speed * engine::Time::deltaTime();
}

void LaserBoss::OnDestroy() {
    // Does nothing if the beam is already off, so the list entry is removed once.
    Off();
    UpdateMonoBeha::OnDestroy();
}

void LaserBoss::Draw(engine::RenderList& list) {
    if (!shown_) return;
    const engine::Vec2 a = tfStart.xy();
    const engine::Vec2 b = tfEnd.xy();
    const std::array<engine::Vec2, 2> beam{{a, b}};
    list.Line(beam, width, glowColor, order);
    list.Line(beam, width * 0.35f, coreColor, order + 1);
    // Bands travel from the hand to the ground as the offset runs down.
    const float length = engine::Vec2::Distance(a, b);
    // Coinciding ends would divide by zero below, so the bands and end circles are left out.
    if (length <= 0.0f) return;
    const engine::Vec2 along = (b - a) / length;
    // Wraps the scroll into one band length: an offset of -2.5 gives 1.5, which leaves 0.3, so
    // bands start at 0.3, 0.9 and so on, each 0.18 long.
    float phase = std::fmod(-offset.x * kBandLength, kBandLength);
    if (phase < 0.0f) phase += kBandLength;
    for (float d = phase; d < length; d += kBandLength) {
        const float end = std::fmin(d + kBandLength * 0.3f, length);
        const std::array<engine::Vec2, 2> band{{a + along * d, a + along * end}};
        list.Line(band, width * 0.8f, coreColor, order + 2);
    }
    list.Circle(b, width * 0.9f, glowColor, true, order + 1);
    list.Circle(a, width * 0.6f, coreColor, true, order + 2);
}

}  // namespace slowshot
