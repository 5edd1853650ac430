#pragma once

#include <cstdint>
#include <string_view>

#include "common/pool_manager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/local_ref.h"
#include "engine/fx/text_renderer.h"
#include "fx/fx_done.h"

namespace slowshot {

/// A floating text (no ammo, checkpoint). Its text comes with the template; the code never
/// changes it. Compared by class and `id` like the pooled effects.
class FxText : public engine::Component, public IPoolable {
public:
    static constexpr std::string_view kShowClip = "Show";

    FxText() = default;
    explicit FxText(int32_t id) : id(id) {}
    FxText(const FxText& other)
        : Component(other), IPoolable(other), id(other.id), txt(other.txt), anim(other.anim) {}
    SLOWSHOT_CLONEABLE(FxText)

    int poolId() const override { return id; }

    /// Moves to `pos`, shows the object and plays "Show"; once the clip has stopped (tested once
    /// per frame), runs `done`, then hides the object (`skipDestroy`) or destroys it. A show while
    /// one plays starts the clip again; the earlier show's `done` and flag are dropped.
    void Show(engine::Vec3 pos, bool skipDestroy, FxDone done = {});

    int32_t id = 0;
    engine::LocalRef<engine::TextRenderer> txt;
    engine::LocalRef<engine::ClipAnimation> anim;

private:
    engine::Routine IEShow(uint64_t show, bool skipDestroy, FxDone done);

    uint64_t shows_ = 0;
};

}  // namespace slowshot
