/*
 * Runs a pool of particles in world space: Simulate ages and moves the live ones, then walks the
 * emission cycle and emits what bursts and rate owe, and Draw renders each particle from its age.
 * The live particles fill the front of particles_, up to alive_; the code that emits, retires or
 * resizes keeps alive_ within the pool's size. Play, Emit and SetDef may resize the pool, but only
 * when the capacity differs from its size. Play and Stop switch emission alone, so particles
 * already in flight go on unless Stop is told to clear them.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/shape.h"
#include "engine/render/render_list.h"

namespace engine {
namespace {

// Equal ends take no number from Random, so a fixed setting does not shift the sequence other
// draws get.
float Pick(const FloatRange& r) { return r.min == r.max ? r.min : Random::Range(r.min, r.max); }

}  // namespace

void ParticleEmitter::SetDef(ParticleEmitterDef def) {
    def_ = std::move(def);
    // A pool not made yet is left for Play or Emit to size. Shrinking drops the highest indexes,
    // which need not be the oldest particles, because retiring shuffles them.
    if (!particles_.empty()) {
        particles_.resize(static_cast<size_t>(std::max(def_.capacity, 0)));
        alive_ = std::min(alive_, particles_.size());
    }
}

void ParticleEmitter::EnsurePool() {
    const size_t capacity = static_cast<size_t>(std::max(def_.capacity, 0));
    if (particles_.size() != capacity) {
        particles_.resize(capacity);
        alive_ = std::min(alive_, capacity);
    }
}

void ParticleEmitter::Play() {
    EnsurePool();
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    firedBursts_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) alive_ = 0;
}

void ParticleEmitter::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && alive_ < particles_.size(); ++i) EmitOne();
}

// Needs a free slot: Emit checks alive_ against the pool before each call.
void ParticleEmitter::EmitOne() {
    const Transform& t = transform();
    Particle& p = particles_[alive_++];
    // The spread is centred on the up axis: 60 degrees gives turns from -30 to 30.
    const float turn = def_.spread > 0.0f ? Random::Range(-0.5f, 0.5f) * def_.spread : 0.0f;
    const Vec2 direction = Rotate(t.up(), turn);
    Vec2 origin = t.position().xy();
    if (def_.radius > 0.0f) {
        // The square root spreads starts evenly over the disc rather than bunching at its centre.
        const float angle = Random::Range(0.0f, 360.0f);
        origin += Rotate({std::sqrt(Random::Value()) * def_.radius, 0.0f}, angle);
    }
    p.position = origin;
    p.velocity = direction * Pick(def_.speed);
    p.age = 0.0f;
    // The floor keeps the lifetime above 0, as Draw divides by it.
    p.lifetime = std::max(Pick(def_.lifetime), 1e-4f);
    p.size = Pick(def_.size);
    p.color = def_.startColor;
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (size_t i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved into this slot is aged in its turn.
            p = particles_[--alive_];  // order does not matter; keeps the live ones packed
            continue;
        }
        // Velocity changes first, so the move already uses it: from rest, a gravity of -10 over
        // 0.1 s gives -1 and a move of -0.1.
        p.velocity += def_.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    // One pass per cycle the step crosses, so a looping emitter keeps its bursts and rate exact.
    // A huge step over a tiny cycle is cut short rather than looping for ever.
    constexpr int kMostCyclesPerStep = 256;
    float remaining = dt;
    const bool loops = def_.looping && def_.duration > 0.0f;
    // The first pass runs even for a step of 0, so bursts at time 0 can fire then.
    for (int pass = 0; emitting_ && (pass == 0 || remaining > 0.0f) && pass < kMostCyclesPerStep; ++pass) {
        const float t0 = cycleTime_;
        const bool reachesEnd = loops && remaining >= def_.duration - t0;
        const float step = reachesEnd ? def_.duration - t0 : remaining;
        // Takes the duration itself, since t0 + step could round to just below it and miss the end
        // of the cycle.
        const float t1 = reachesEnd ? def_.duration : t0 + step;
        const size_t bursts = std::min(def_.bursts.size(), ParticleEmitterDef::kMaxBursts);
        for (size_t b = 0; b < bursts; ++b) {
            const ParticleBurst& burst = def_.bursts[b];
            const uint64_t bit = uint64_t{1} << b;
            // There is no lower bound on the time: the mask alone keeps a burst from firing twice
            // in a cycle. Bursts later than the duration do not fire.
            if (!(firedBursts_ & bit) && burst.time <= t1 && burst.time <= def_.duration) {
                firedBursts_ |= bit;
                Emit(burst.count);
            }
        }
        if (def_.rateOverTime > 0.0f) {
            // Time past the duration earns nothing. At 10 a second, a step of 0.25 owes 2.5: 2 are
            // emitted and 0.5 is carried, so the next such step emits 3.
            rateCarry_ += def_.rateOverTime * (std::min(t1, def_.duration) - std::min(t0, def_.duration));
            const int due = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(due);
            Emit(due);
        }
        cycleTime_ = t1;
        remaining -= step;
        if (cycleTime_ >= def_.duration) {
            if (loops) {
                cycleTime_ = 0.0f;
                firedBursts_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleEmitter::OnEnable() {
    if (def_.playOnAwake) Play();
}

void ParticleEmitter::Update() {
    Simulate(def_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleEmitter::Draw(RenderList& list) {
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        const float life = p.age / p.lifetime;
        const float size = p.size * Evaluate(def_.sizeOverLife, life);
        const Color color = Tint(p.color, Evaluate(def_.colorOverLife, life));
        if (size <= 0.0f || color.a == 0) continue;
        switch (def_.look) {
            case ParticleEmitterDef::Look::Circle:
                list.Circle(p.position, size * 0.5f, color, true, def_.order);
                break;
            case ParticleEmitterDef::Look::Square: {
                const float h = size * 0.5f;
                const std::array<Vec2, 4> corners = {p.position + Vec2{-h, -h}, p.position + Vec2{h, -h},
                                                     p.position + Vec2{h, h}, p.position + Vec2{-h, h}};
                list.Polygon(corners, color, def_.order);
                break;
            }
            case ParticleEmitterDef::Look::Sprite:
                list.Sprite(def_.sprite, p.position, {size, size}, 0.0f, color, def_.order);
                break;
        }
    }
}

}  // namespace engine
