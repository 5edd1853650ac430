/*
 * Each hit starts two linear falls, which later ticks play out until both fills reach the boss's
 * fraction.
 */
#include "ui/boss_health_bar.h"

#include <algorithm>
#include <cmath>

namespace slowshot {

float BossHealthBar::Fraction(float currentHealth, float health) {
    // The negated comparison also rejects a NaN health, which `health <= 0` would let through.
    if (!(health > 0.0f) || !std::isfinite(currentHealth)) return 0.0f;
    return std::clamp(currentHealth / health, 0.0f, 1.0f);
}

void BossHealthBar::Fall::Start(float target, float secondsPerFill) {
    // Starting from the value now shown lets a hit in mid-fall carry on without a jump. From 1.0
    // to 0.75 the front takes 0.125 s, the trail 1.5 s.
    from = value;
    to = target;
    // A heal (the fill rising) takes as long as the same fall would, never a negative time.
    duration = std::fabs(value - target) * secondsPerFill;
    elapsed = 0.0f;
    if (duration <= 0.0f) value = target;
}

void BossHealthBar::Fall::Tick(float dt) {
    if (value == to) return;
    elapsed += std::max(0.0f, dt);
    const float u = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
    // Ending on `to` itself makes the equality test above stop later ticks.
    value = u >= 1.0f ? to : from + (to - from) * u;
}

void BossHealthBar::OnHit(float currentHealth, float health) {
    const float f = Fraction(currentHealth, health);
    front_.Start(f, kFrontSecondsPerFill);
    trail_.Start(f, kTrailSecondsPerFill);
}

void BossHealthBar::Reset() {
    front_ = Fall{};
    trail_ = Fall{};
}

void BossHealthBar::Tick(float dt) {
    front_.Tick(dt);
    trail_.Tick(dt);
}

}  // namespace slowshot
