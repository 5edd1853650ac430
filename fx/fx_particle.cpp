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

void FxParticle::Run(engine::Vec3 pos, bool skipAutoDestroy, FxDone done, PoolManager* pool) {
    engine::ParticleEmitter* emitter = Emitter();
    if (!emitter) engine::Log::Warning("FxParticle '" + name() + "' has no particle emitter");
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    ++runs_;
    running_ = true;
    skipAutoDestroy_ = skipAutoDestroy;
    pool_ = pool;
    done_ = std::move(done);
    if (emitter) emitter->Play();
    // Nothing to watch: the effect is over at once.
    if (!emitter || !emitter->isPlaying()) Finish();
}

void FxParticle::SetColor(engine::Color color) {
    if (engine::ParticleEmitter* e = Emitter()) e->SetStartColor(color);
}

void FxParticle::Update() {
    if (!running_) return;
    if (engine::ParticleEmitter* e = Emitter(); e && e->isPlaying()) return;
    Finish();
}

void FxParticle::OnDisable() {
    running_ = false;
    done_ = nullptr;
}

void FxParticle::Finish() {
    const uint64_t run = runs_;
    running_ = false;
    FxDone done = std::move(done_);
    done_ = nullptr;
    // The pool goes with its scene; an effect finishing while it unloads needs no pool.
    if (PoolManager* pool = pool_.Get()) pool->Store(*this);
    if (done) done();
    // `done` may have taken this very copy again from the pool and run it anew.
    if (run != runs_) return;
    if (skipAutoDestroy_)
        gameObject().SetActive(false);
    else
        engine::Destroy(gameObject());
}

}  // namespace slowshot
