#pragma once

#include <cstdint>

#include "level/player_e_state.h"

namespace slowshot {

/// The orders a path node gives the player as it passes: which animation to play, whether to
/// mirror, aim in slow motion, show the aim line, skip the next aiming event, or end the level.
/// Every field but `changeState` starts false or 0; maps set the rest per node.
struct PlayerStateParams {
public:
    /// The level is finished: the game state changes to Win.
    bool complete = false;
    /// Play `state` as a new animation.
    bool changeState = true;
    /// The animation to play; PlayerEState::None empties `trackState` instead.
    PlayerEState state = static_cast<PlayerEState>(0);
    /// Animation track for `state`.
    int32_t trackState = 0;
    bool loopState = false;
    /// Mirror the skeleton horizontally.
    bool flip = false;
    /// Enter slow motion (aiming time).
    bool slow = false;
    /// Show the aim line.
    bool enableGunLine = false;
    /// Ignore the next "one" animation event.
    bool skipEvent = false;
};

/// Whatever a path node touches and that takes its orders: the player's hit zone.
class IPathOrdersReceiver {
public:
    virtual ~IPathOrdersReceiver() = default;
    virtual void OnPathOrders(const PlayerStateParams& orders) = 0;
};

}  // namespace slowshot
