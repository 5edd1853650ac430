#pragma once

#include <cstdint>
#include <string_view>

namespace slowshot {

/// The state of one attempt at a level. Stored values: Menu 0 ... Lose 5.
enum class GameState : int32_t { Menu = 0, Start = 1, Running = 2, Pause = 3, Win = 4, Lose = 5 };

/// The member's name ("Running").
constexpr std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::Menu:
            return "Menu";
        case GameState::Start:
            return "Start";
        case GameState::Running:
            return "Running";
        case GameState::Pause:
            return "Pause";
        case GameState::Win:
            return "Win";
        case GameState::Lose:
            return "Lose";
    }
    return "Menu";
}

}  // namespace slowshot
