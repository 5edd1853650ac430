#include "fx/fx_particle.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace slowshot {

engine::ParticleEmitter* FxParticle::Emitter() {
    if (engine::ParticleEmitter* e = particle.Get(*this)) return e;
    if (particle.IsSet()) return nullptr;  // a copy whose counterpart is gone
    engine::ParticleEmitter* found = gameObject().GetComponentInChildren<engine::ParticleEmitter>(true);
    if (found) particle.Set(found, *this);
    return found;
}

void FxParticle::Run(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!Emitter()) engine::Log::Warning("FxParticle '" + name() + "' has no particle emitter");
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    StartCoroutine(IERun(++runs_, skipAutoDestroy, std::move(done)));
}

void FxParticle::SetColor(engine::Color color) {
    if (engine::ParticleEmitter* e = Emitter()) e->SetStartColor(color);
}

engine::Routine FxParticle::IERun(uint64_t run, bool skipAutoDestroy, FxDone done) {
    if (engine::ParticleEmitter* e = Emitter()) e->Play();
    for (engine::ParticleEmitter* e = Emitter(); e && e->isPlaying(); e = Emitter())
        co_await engine::NextFrame{};
    if (run != runs_) co_return;
    if (done) done();
    // `done` may have taken this very copy again from the pool and run it anew.
    if (run != runs_) co_return;
    if (skipAutoDestroy)
        gameObject().SetActive(false);
    else
        engine::Destroy(gameObject());
}

}  // namespace slowshot
