/*
 * Plays a text's clip in a coroutine numbered from `shows_`, so that a routine overtaken by a
 * newer Show ends without hiding or destroying the object.
 */
#include "fx/fx_text.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace slowshot {

void FxText::Show(engine::Vec3 pos, bool skipDestroy, FxDone done) {
    // Shown again while its clip plays: from `pos`, not from where the clip had carried it.
    if (engine::ClipAnimation* a = anim.Get(*this)) a->Stop();
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    StartCoroutine(IEShow(++shows_, skipDestroy, std::move(done)));
}

engine::Routine FxText::IEShow(uint64_t show, bool skipDestroy, FxDone done) {
    engine::ClipAnimation* a = anim.Get(*this);
    if (!a || !a->Play(kShowClip)) engine::Log::Warning("FxText '" + name() + "' has no clip \"Show\"");
    for (a = anim.Get(*this); a && a->isPlaying(); a = anim.Get(*this)) co_await engine::NextFrame{};
    if (show != shows_) co_return;
    if (done) done();
    // `done` may have shown this same text again: if show 1 is ending, `shows_` is now 2, and
    // hiding here would cut the new show off.
    if (show != shows_) co_return;
    if (skipDestroy)
        gameObject().SetActive(false);
    else
        engine::Destroy(gameObject());
}

}  // namespace slowshot
