#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// `count` particles at once when an emission cycle reaches `time` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;

    bool operator==(const ParticleBurst&) const = default;
};

/// A value over a particle's life: `time` runs from 0 (birth) to 1 (death).
struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;

    bool operator==(const FloatKey&) const = default;
};
struct ColorKey {
    float time = 0.0f;
    Color color;

    bool operator==(const ColorKey&) const = default;
};

/// A range to draw from, evenly.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    bool operator==(const FloatRange&) const = default;
};

/// What a particle emitter does, every setting with its default. Parsed and checked once (see
/// ParticleEmitterJson); the emitter trusts it.
struct ParticleEmitterDef {
    enum class Look : uint8_t { Circle, Square, Sprite };
    /// Bursts beyond this are refused at load: fired bursts are kept in one 64-bit mask.
    static constexpr size_t kMaxBursts = 64;

    int capacity = 64;         ///< most live particles; emissions beyond it are dropped
    float duration = 1.0f;     ///< seconds of one emission cycle
    bool looping = false;      ///< cycles again at its end (needs a duration above 0)
    bool playOnAwake = false;  ///< plays whenever it becomes enabled
    bool useUnscaledTime = false;
    float rateOverTime = 0.0f;  ///< particles per second during the cycle
    std::vector<ParticleBurst> bursts;

    FloatRange lifetime{1.0f, 1.0f};  ///< seconds
    FloatRange speed{1.0f, 1.0f};     ///< world units per second, along the emitter's up axis
    FloatRange size{0.1f, 0.1f};      ///< world units across
    float spread = 0.0f;              ///< degrees: directions fan out evenly over this angle
    float radius = 0.0f;              ///< particles start anywhere in this circle (world units)
    Vec2 gravity;                     ///< world units per second squared, in world space
    Color startColor;

    std::vector<FloatKey> sizeOverLife;   ///< multiplies the start size; none: 1
    std::vector<ColorKey> colorOverLife;  ///< tints the start colour; none: white

    Look look = Look::Circle;
    std::string sprite;  ///< the picture when `look` is Sprite
    int order = 0;       ///< draw order

    bool operator==(const ParticleEmitterDef&) const = default;
};

/// The keys' value at `t` (0..1), linear between keys, flat beyond the ends; 1 with no keys.
float Evaluate(std::span<const FloatKey> keys, float t);
/// The keys' colour at `t`; white with no keys.
Color Evaluate(std::span<const ColorKey> keys, float t);

}  // namespace engine
