#pragma once

namespace slowshot {

class IGameManager;

/// One character's share of the game's count of enemies engaged on screen: taken when it is first
/// seen, given back when it dies. A revive sets the count back to 0, so only a share taken since
/// the last revive is given back.
class ScreenCountShare {
public:
    /// Takes a share unless one is held; with `retakeAfterRevive`, one taken before the last revive
    /// no longer counts as held.
    void Take(IGameManager& gm, bool retakeAfterRevive = false);
    /// Gives back a share taken this life, if any; the share is dropped either way.
    void GiveBack(IGameManager* gm);
    void Drop() { held_ = false; }
    bool held() const { return held_; }

private:
    bool held_ = false;
    int revive_ = 0;  ///< the game manager's rebornCount when taken
};

}  // namespace slowshot
