/*
 * Works out a size factor or colour at one moment of a particle's life by finding the two keys
 * around it and blending them. Both searches rely on keys in time order.
 */
#include "engine/fx/particle_emitter_def.h"

namespace engine {
namespace {

uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest step: halfway from 0 to 255 is 127.5, which gives 128 where a plain
    // cast would give 127.
    return static_cast<uint8_t>(std::lround(Lerp(static_cast<float>(a), static_cast<float>(b), t)));
}

}  // namespace

float Evaluate(std::span<const FloatKey> keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time)
            return Lerp(keys[i - 1].value, keys[i].value, InverseLerp(keys[i - 1].time, keys[i].time, t));
    return keys.back().value;
}

Color Evaluate(std::span<const ColorKey> keys, float t) {
    if (keys.empty()) return Color{};
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const float u = InverseLerp(keys[i - 1].time, keys[i].time, t);
            const Color a = keys[i - 1].color, b = keys[i].color;
            return {LerpChannel(a.r, b.r, u), LerpChannel(a.g, b.g, u), LerpChannel(a.b, b.b, u),
                    LerpChannel(a.a, b.a, u)};
        }
    return keys.back().color;
}

}  // namespace engine
