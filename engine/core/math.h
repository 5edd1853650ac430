/*
 * Plain value types for 2D positions, draw-ordered points and 8-bit colours, with the scalar
 * helpers used around them. Everything is stateless and passed by value, and what needs no square
 * root or trigonometry is mostly constexpr. Directions are normalised through a length threshold
 * instead of dividing blindly, and angles cross the interface in degrees, becoming radians only
 * inside the trigonometric calls.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact, component by component; Approximately is the one that takes a tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so compare it with a squared radius: (3, 4) gives 25, not 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Unit vector in the same direction; a zero (or near-zero) vector gives zero, never NaN.
    Vec2 Normalized() const {
        float len = Length();
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, and swapping them
    // gives -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A world point; z orders drawing and is otherwise carried along unchanged.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts silently where a Vec3 is wanted and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    // z counts here and in Distance, so two points at different draw depths are apart even at the
    // same x and y; go through xy() for a planar distance.
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-6f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    // Replaces the alpha instead of multiplying it. The input is clamped first, because converting
    // an out-of-range float to uint8_t is undefined; adding 0.5 rounds to nearest, so 0.5 becomes
    // 127.5 + 0.5 = 128.
    constexpr Color WithAlpha(float alpha01) const {
        float c = alpha01 < 0.0f ? 0.0f : (alpha01 > 1.0f ? 1.0f : alpha01);
        return {r, g, b, static_cast<uint8_t>(c * 255.0f + 0.5f)};
    }
};

// The upper bound is applied last, so hi wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. A reversed range works too: from 20 to 10, the value
// 15 gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance is absolute. From 128 upwards neighbouring floats are more than 1e-5 apart, so the
// default then accepts only equal values; pass a larger eps there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

/// Rotates v by angleDeg degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float angleDeg) {
    float r = angleDeg * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Angle of v in degrees, counter-clockwise from +x; zero for a zero vector.
inline float AngleDeg(Vec2 v) { return v.SqrLength() > 0.0f ? std::atan2(v.y, v.x) * kRad2Deg : 0.0f; }

}  // namespace engine
