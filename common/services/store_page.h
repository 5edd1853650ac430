#pragma once

namespace slowshot {

/// The game's page in the platform's app store, where the player rates or updates the game.
class IStorePage {
public:
    virtual ~IStorePage() = default;
    virtual void OpenStorePage() = 0;
};

}  // namespace slowshot
