#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/particle_emitter_def.h"

namespace engine {

/// One live particle, in world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;  ///< world units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;  ///< across, before size over life
    Color color;        ///< start colour, before colour over life
};

/// A particle emitter: bursts and a steady rate during an emission cycle, particles that fly from
/// the object's position along its up axis (fanned out by the spread), fall with gravity, and change
/// size and colour over their lives.
///
/// The particles live in a pool of `capacity` made when the emitter first plays; after that,
/// simulating and drawing allocate nothing. Time advances in Update only (scaled or unscaled frame
/// time), never in Draw, so a headless run keeps exactly the timing of a drawn one.
class ParticleEmitter : public Component {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleEmitterDef def) : def_(std::move(def)) {}
    /// Copies the settings only: the copy starts stopped, with no particles.
    ParticleEmitter(const ParticleEmitter& other) : Component(other), def_(other.def_) {}
    SLOWSHOT_CLONEABLE(ParticleEmitter)

    const ParticleEmitterDef& def() const { return def_; }
    /// Replaces the settings; live particles beyond a smaller capacity are dropped.
    void SetDef(ParticleEmitterDef def);
    /// The start colour of particles emitted from now on.
    void SetStartColor(Color color) { def_.startColor = color; }

    /// Starts a new emission cycle at its time 0; particles already alive go on.
    void Play();
    /// Ends the cycle; live particles finish their lives, or vanish at once with `clear`.
    void Stop(bool clear = false);
    /// Emits `count` particles now; those beyond the capacity are dropped.
    void Emit(int count);

    /// Emitting, or particles still alive: what an effect waits on.
    bool isPlaying() const { return emitting_ || alive_ > 0; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current emission cycle.
    float cycleTime() const { return cycleTime_; }
    size_t particleCount() const { return alive_; }
    /// The size of the particle pool (0 until the emitter first plays or emits).
    size_t poolSize() const { return particles_.size(); }
    /// The live particles, in no particular order.
    const Particle& particle(size_t index) const { return particles_[index]; }

    /// Advances `dt` seconds: ages, moves and retires particles, then emits.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void Draw(RenderList& list) override;

private:
    void EnsurePool();
    void EmitOne();

    ParticleEmitterDef def_;
    std::vector<Particle> particles_;  // [0, alive_) live
    size_t alive_ = 0;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
    uint64_t firedBursts_ = 0;
    bool emitting_ = false;
};

}  // namespace engine
