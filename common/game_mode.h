#pragma once

#include <cstdint>

namespace slowshot {

/// The two game modes; each keeps its own level progress. Stored in saves as 0 or 1.
enum class GameMode : int32_t {
    Normal = 0,
    Head_Shot = 1,
};

}  // namespace slowshot
