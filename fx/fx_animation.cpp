/*
 * Moves and shows the badge, plays its clip, and ends in OnComplete: on the clip's event in one
 * mode, after a per-frame wait in the other. Each show takes a new number. A step that finds the
 * number changed belongs to an older show and leaves the object alone.
 */
#include "fx/fx_animation.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace slowshot {

void FxAnimation::Show(engine::Vec3 pos, bool skipDestroyFlag, FxDone doneCallback) {
    done = std::move(doneCallback);
    skipDestroy = skipDestroyFlag;
    const uint64_t show = ++shows_;
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    if (type == EType::Animator) {
        engine::ClipAnimation* a = animator.Get(*this);
        if (a) {
            const engine::Handle<FxAnimation> self(this);
            a->onEvent = [self](std::string_view event) {
                if (event == kCompleteEvent)
                    if (FxAnimation* fx = self.Get()) fx->OnComplete();
            };
        }
        // Without its "Show" state the badge would wait for ever and never return to the pool.
        if (!a || !a->Play(kShowClip)) {
            engine::Log::Warning("FxAnimation '" + name() + "' has no animator state \"Show\"");
            if (show == shows_) OnComplete();
        }
        return;
    }
    StartCoroutine(IEShow(show));
}

engine::Routine FxAnimation::IEShow(uint64_t show) {
    engine::ClipAnimation* a = anim.Get(*this);
    if (!a || !a->Play(kShowClip)) engine::Log::Warning("FxAnimation '" + name() + "' has no clip \"Show\"");
    // Looked up anew each frame, since the clip may go during the wait; the wait then ends.
    for (a = anim.Get(*this); a && a->isPlaying(); a = anim.Get(*this)) co_await engine::NextFrame{};
    // If show 2 begins during show 1, both waits end with the clip, but only show 2 may complete.
    if (show != shows_) co_return;
    OnComplete();
}

void FxAnimation::OnComplete() {
    const uint64_t show = shows_;
    // Moved out first, so a new show started inside the call can store its own completion.
    FxDone finished = std::move(done);
    done = nullptr;
    if (finished) finished();
    if (show != shows_) return;  // shown again from its own `done`
    if (skipDestroy)
        gameObject().SetActive(false);
    else
        engine::Destroy(gameObject());
}

}  // namespace slowshot
