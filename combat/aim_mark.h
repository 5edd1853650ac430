#pragma once

#include <cstdint>

namespace slowshot {

/// How the aim line marks a target it crosses, so the player sees what the shot would reach.
enum class AimMark : int32_t {
    None = 0,     ///< not marked: nothing to hit there (a dead body, a spent trap)
    Target = 1,   ///< something the shot is meant for
    Hostage = 2,  ///< a warning: hitting it loses the level
    Head = 3,     ///< a head, where the mode counts only heads
};

}  // namespace slowshot
