#pragma once

#include <cstdint>
#include <string_view>

#include "common/pool_manager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/local_ref.h"
#include "fx/fx_done.h"

namespace slowshot {

/// A clip-animated badge (the head shot). Pooled by class and `id`, like FxParticle.
class FxAnimation : public engine::Component, public IPoolable {
public:
    /// How the badge is played. Stored in data by these values.
    enum class EType : int32_t {
        Animator = 0,   ///< `animator` plays "Show"; the clip's "OnComplete" event ends the effect
        Animation = 1,  ///< `anim` plays "Show"; its end (tested once per frame) ends the effect
    };
    static constexpr std::string_view kShowClip = "Show";
    static constexpr std::string_view kCompleteEvent = "OnComplete";

    FxAnimation() = default;
    explicit FxAnimation(int32_t id, EType type = EType::Animation) : id(id), type(type) {}
    FxAnimation(const FxAnimation& other)
        : Component(other),
          IPoolable(other),
          id(other.id),
          type(other.type),
          anim(other.anim),
          animator(other.animator),
          skipDestroy(other.skipDestroy) {}
    SLOWSHOT_CLONEABLE(FxAnimation)

    int poolId() const override { return id; }

    /// Keeps `done` and `skipDestroy` (replacing those of an earlier show), moves to `pos`, shows
    /// the object and plays "Show" by `type`.
    void Show(engine::Vec3 pos, bool skipDestroy, FxDone done = {});
    /// Runs the kept `done`, then hides the object (`skipDestroy`) or destroys it.
    void OnComplete();

    int32_t id = 0;
    EType type = EType::Animation;
    engine::LocalRef<engine::ClipAnimation> anim;
    engine::LocalRef<engine::ClipAnimation> animator;
    FxDone done;
    bool skipDestroy = false;

private:
    engine::Routine IEShow(uint64_t show);

    uint64_t shows_ = 0;
};

}  // namespace slowshot
