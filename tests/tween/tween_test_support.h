#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace tween_test {

/// Something for tweens to move and to own them.
struct Holder : engine::Component {
    float value = 0.0f;
};

/// A holder on a fresh object; tweens that set `value` through it.
class TweenTest : public testing_support::EngineTest {
protected:
    Holder& MakeHolder(const char* name = "holder") {
        return engine::GameObject::Create(name).AddComponent<Holder>();
    }

    /// A linear tween of `h.value` to `end`: the numbers in the tests are then plain fractions.
    static engine::Tween LinearTween(Holder& h, float end, float duration) {
        Holder* p = &h;
        return engine::Tweens::To<float>(
                   h, [p] { return p->value; }, [p](float v) { p->value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    /// Steps until `done` or `limit` frames; returns the frame it became true, or -1.
    template <class Pred>
    int64_t StepUntil(Pred done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (done()) return engine::Time::frameCount();
        }
        return -1;
    }

    size_t Active() const {
        const engine::TweenSystem* s = engine::TweenSystem::Find();
        return s ? s->activeCount() : 0;
    }
};

}  // namespace tween_test
