#pragma once

#include <array>
#include <span>
#include <string_view>

#include "level/player_e_state.h"

namespace slowshot {

/// What entering a state brings besides its animation: up to two sounds, in order, and the
/// animation queued behind it on the same track (None: nothing queued).
struct PlayerStateEntry {
    PlayerEState state = PlayerEState::None;
    std::array<std::string_view, 2> sounds{};
    PlayerEState next = PlayerEState::None;
    bool nextLoop = false;
};

/// The entry of `state`; states with nothing to add give an entry with no sound and no next.
PlayerStateEntry FindPlayerStateEntry(PlayerEState state);
/// Every state that adds something.
std::span<const PlayerStateEntry> PlayerStateEntries();
/// Standing and shooting states: entering them raises no dust.
bool IsPlayerStateWithoutDust(PlayerEState state);

}  // namespace slowshot
