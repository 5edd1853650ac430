/*
 * Holds a colour as four floats, converts it from and to the 8-bit Color and multiplies tints
 * channel by channel.
 */
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

/// A colour in 0..1 per channel, the form poses are blended in.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba From(Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    // Clamping comes before rounding to keep the result within a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    Color ToColor() const {
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
        return {channel(r), channel(g), channel(b), channel(a)};
    }
    constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace engine
