#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fx/local_ref.h"
#include "engine/fx/sprite_renderer.h"

namespace slowshot {

/// Fades its picture out after a delay and removes the object after a while: arrows left stuck
/// in bodies, debris. Runs on its own every frame (not through the update list) on the scaled
/// frame time, so slow motion and pauses hold it.
///
/// From Start: `delayAlpha` seconds untouched, then the alpha drops by one full unit per second
/// (never below 0); unless `skipAutoHide`, the object is destroyed `timeHide` seconds after Start.
class AutoHide : public engine::Component {
public:
    /// The picture to fade; the SpriteRenderer on this object when not set. Copies made from a
    /// template fade their own.
    engine::LocalRef<engine::SpriteRenderer> rend;
    /// Seconds before fading starts.
    float delayAlpha = 1.0f;
    /// Seconds before the object is destroyed.
    float timeHide = 2.0f;
    /// Never destroyed (it still fades).
    bool skipAutoHide = false;

    SLOWSHOT_CLONEABLE(AutoHide)

    void Start() override;
    void Update() override;

    /// The alpha it last wrote, 0..1.
    float alpha() const { return alpha_; }
    /// Seconds counted towards timeHide.
    float count() const { return count_; }

private:
    engine::SpriteRenderer* Renderer();

    float count_ = 0.0f;
    float delayLeft_ = 0.0f;
    engine::Color color_;
    float alpha_ = 1.0f;
    bool started_ = false;
};

}  // namespace slowshot
