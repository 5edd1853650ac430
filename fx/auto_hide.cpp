/*
 * Runs two timers from Start: a delay followed by a fade, and a separate count that ends in
 * destruction. The fade rewrites the colour sampled at Start, so tints set later are lost once it
 * begins.
 */
#include "fx/auto_hide.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace slowshot {

engine::SpriteRenderer* AutoHide::Renderer() {
    if (engine::SpriteRenderer* r = rend.Get(*this)) return r;
    return GetComponent<engine::SpriteRenderer>();
}

void AutoHide::Start() {
    count_ = 0.0f;
    delayLeft_ = delayAlpha;
    if (const engine::SpriteRenderer* r = Renderer()) color_ = r->color;
    alpha_ = static_cast<float>(color_.a) / 255.0f;
    started_ = true;
}

void AutoHide::Update() {
    if (!started_) return;
    const float dt = engine::Time::deltaTime();
    if (delayLeft_ > 0.0f) {
        // The frame that uses up the delay does not fade; its overshoot is dropped and fading
        // starts next frame.
        delayLeft_ -= dt;
    } else {
        // Held at 0: an alpha below it would wrap around to opaque once stored as a byte.
        alpha_ = std::max(0.0f, alpha_ - dt);
        if (engine::SpriteRenderer* r = Renderer()) r->color = color_.WithAlpha(alpha_);
    }
    if (skipAutoHide) return;
    count_ += dt;
    if (count_ >= timeHide && !gameObject().destroyRequested()) engine::Destroy(gameObject());
}

}  // namespace slowshot
