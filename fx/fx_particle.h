#pragma once

#include <cstdint>

#include "common/pool_manager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fx/local_ref.h"
#include "engine/fx/particle_emitter.h"
#include "fx/fx_done.h"

namespace slowshot {

/// A particle burst effect (blood, ground hit, smoke, explosions, revive bursts). Copies of one
/// template share its `id`; the pool hands a stored copy out only for a template of this exact
/// class with the same id.
class FxParticle : public engine::Component, public IPoolable {
public:
    FxParticle() = default;
    explicit FxParticle(int32_t id) : id(id) {}
    FxParticle(const FxParticle& other)
        : Component(other), IPoolable(other), id(other.id), particle(other.particle) {}
    SLOWSHOT_CLONEABLE(FxParticle)

    int poolId() const override { return id; }

    /// Moves to `pos` (world), shows the object and plays the emitter; once it has stopped (tested
    /// once per frame), goes back to the pool (`storeInPool`), runs `done`, then hides the object
    /// (`skipAutoDestroy`) or destroys it. Running it again before it finishes replaces the earlier
    /// run, whose `done` never comes; so does switching the object off.
    void Run(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {}, PoolManager* pool = nullptr);
    /// The start colour of the particles emitted from now on (the yellow ground hit).
    void SetColor(engine::Color color);
    /// `particle`, or else the first emitter on this object or among its children, then kept.
    engine::ParticleEmitter* Emitter();

    int32_t id = 0;
    engine::LocalRef<engine::ParticleEmitter> particle;

    /// Watches the emitter of a run. A poll instead of a routine: dust and blood spawn every few
    /// frames, and a routine's frame would be a heap allocation each time.
    void Update() override;
    void OnDisable() override;

private:
    void Finish();

    uint64_t runs_ = 0;
    bool running_ = false;
    bool skipAutoDestroy_ = false;
    engine::Handle<PoolManager> pool_;  // where a pooled copy goes back when it finishes
    FxDone done_;
};

}  // namespace slowshot
