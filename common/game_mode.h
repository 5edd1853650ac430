#pragma once

#include <cstdint>
#include <string_view>

namespace slowshot {

/// The two game modes; each keeps its own level progress. Stored in saves as 0 or 1.
enum class GameMode : int32_t {
    Normal = 0,
    Head_Shot = 1,
};

/// The member's name ("Normal", "Head_Shot"), as analytics sends it.
constexpr std::string_view ToString(GameMode mode) {
    return mode == GameMode::Head_Shot ? "Head_Shot" : "Normal";
}

}  // namespace slowshot
