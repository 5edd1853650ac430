#pragma once

#include "engine/core/math.h"

namespace slowshot {

/// `v` mirrored about a surface with unit normal `n`.
inline engine::Vec2 Reflect(engine::Vec2 v, engine::Vec2 n) {
    return v - n * (2.0f * engine::Vec2::Dot(v, n));
}

/// The z rotation (degrees) that turns the up axis onto `direct`.
inline float UpRotation(engine::Vec2 direct) { return engine::AngleDeg(direct) - 90.0f; }

}  // namespace slowshot
