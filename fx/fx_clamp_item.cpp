/*
 * Flies one icon through a chain of steps: OnRun dresses it and may pulse it, MoveTo tweens it to
 * its target, OnArrive reports the landing, and IEArrive plays out the ending and destroys the
 * object. The caller's completion is moved from step to step, and each callback holds a handle, so
 * a chain whose icon has gone stops without running it.
 */
#include "fx/fx_clamp_item.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace slowshot {

void Fx_ClampItem::OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay, FxDone done,
                         int value) {
    transform().SetPosition(from);
    if (engine::TextRenderer* t = txtValue.Get(*this)) {
        // Formatted in a buffer: GCC 12 warns falsely about "x" + std::to_string in Release.
        char count[16];
        // The longest text, "x-2147483648", takes 13 bytes with its terminator.
        std::snprintf(count, sizeof count, "x%d", value);
        t->text = count;
    }
    if (!audioStart.empty()) services().audio().PlaySound(audioStart);
    if (!useScaleIcon) {
        MoveTo(to, duration, delay, std::move(done));
        return;
    }
    engine::SpriteRenderer* picture = icon.Get(*this);
    engine::Transform& pulsing = picture ? picture->transform() : transform();
    const engine::Vec2 scale = pulsing.localScale();
    const engine::Handle<Fx_ClampItem> self(this);
    // The pulse comes on top of the delay: with delay 0.5 and duration 1, the icon lands after 1 +
    // 0.5 + 1 = 2.5 seconds.
    engine::Tweens::Scale(pulsing, scale * kPulseScale, kPulseSeconds)
        .SetUpdate(true)
        .OnComplete([self, &pulsing, scale, to, duration, delay, done = std::move(done)]() mutable {
            Fx_ClampItem* item = self.Get();
            if (!item) return;
            // Shrinks with the same delay, duration and ease as the move, so the icon lands at its
            // first size.
            engine::Tweens::Scale(pulsing, scale, duration)
                .SetDelay(delay)
                .SetEase(engine::Ease::InBack)
                .SetUpdate(true);
            item->MoveTo(to, duration, delay, std::move(done));
        });
}

void Fx_ClampItem::MoveTo(engine::Vec3 to, float duration, float delay, FxDone done) {
    const engine::Handle<Fx_ClampItem> self(this);
    engine::Tweens::Move(transform(), to, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, done = std::move(done)]() mutable {
            if (Fx_ClampItem* item = self.Get()) item->OnArrive(std::move(done));
        });
}

void Fx_ClampItem::OnArrive(FxDone done) {
    // Runs before the closing particles, so the caller does not wait for them.
    if (done) done();
    StartCoroutine(IEArrive());
}

engine::Routine Fx_ClampItem::IEArrive() {
    if (engine::TextRenderer* t = txtValue.Get(*this)) t->text.clear();
    if (engine::SpriteRenderer* i = icon.Get(*this)) i->SetEnabled(false);
    if (!audioClip.empty()) services().audio().PlaySound(audioClip);
    if (engine::ParticleEmitter* p = particleDone.Get(*this)) {
        p->Play();
        for (p = particleDone.Get(*this); p && p->isPlaying(); p = particleDone.Get(*this))
            co_await engine::NextFrame{};
    }
    engine::Destroy(gameObject());
}

}  // namespace slowshot
