#pragma once

#include <cstdint>
#include <string_view>

namespace slowshot {

/// Why an attempt at a level was lost, recorded where the loss is decided (the player's death, a
/// hostage's hit) and kept by the game manager for the screens that follow.
enum class LossCause : int32_t {
    None = 0,            ///< not lost, or lost without a cause given
    PlayerHit = 1,       ///< an enemy's shot reached the player
    PlayerStruck = 2,    ///< a lightning strike reached the player
    HostageHit = 3,      ///< the player's own shot hit a hostage
    HostageTrapped = 4,  ///< a trap the player set off (a spiked weight, a crossbow) hit a hostage
    HostageBlasted = 5,  ///< a barrel's blast caught a hostage
    BossSurvived = 6,    ///< the route ended with the level's boss still alive
};

/// The member's name ("HostageHit").
constexpr std::string_view ToString(LossCause cause) {
    switch (cause) {
        case LossCause::None:
            return "None";
        case LossCause::PlayerHit:
            return "PlayerHit";
        case LossCause::PlayerStruck:
            return "PlayerStruck";
        case LossCause::HostageHit:
            return "HostageHit";
        case LossCause::HostageTrapped:
            return "HostageTrapped";
        case LossCause::HostageBlasted:
            return "HostageBlasted";
        case LossCause::BossSurvived:
            return "BossSurvived";
    }
    return "None";
}

}  // namespace slowshot
