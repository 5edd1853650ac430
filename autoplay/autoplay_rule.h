#pragma once

#include <span>

#include "common/game_mode.h"

namespace slowshot {

/// One thing the aim line crosses, as the autoplay bot sees it.
struct LineHit {
    enum class Kind {
        Enemy,    ///< an enemy's hit zone
        Boss,     ///< a boss's hit zone: worth every arrow until it dies, locked or not
        Hostage,  ///< a hostage's hit zone
        Barrel,   ///< an explosive barrel
        Trap,     ///< an archer trap or a spike trap
        Board,    ///< a practice board
        Other,    ///< anything else on the target layers
    };
    Kind kind = Kind::Other;
    /// Enemy, boss: alive. Barrel: not exploded. Trap: not yet sprung.
    bool live = true;
    /// A shot is on its way to it already.
    bool locked = false;
    /// The camera sees it: nothing off screen is worth a shot.
    bool visible = true;
    /// Enemy, boss: this zone is its head.
    bool head = false;
    /// Barrel, trap: a living enemy is among what it would hit when set off.
    bool harmsEnemy = false;
    /// Barrel, trap: a hostage is among what it would hit when set off.
    bool harmsHostage = false;
};

/// Whether a shot along a line crossing `hits` is worth taking in `mode`. Arrows pass through
/// everything on their path, so one hostage on the line, or an armed barrel or trap that would hit
/// one, forbids the shot wherever it lies. Otherwise the line must cross something to gain: a
/// living, unlocked enemy (its head in Head_Shot), an armed barrel or trap that would hit a living
/// enemy, or a practice board; each visible and with no shot on its way yet. A living boss on
/// screen is always worth a shot (its head in Head_Shot): one arrow seldom brings it down.
bool ShouldFire(std::span<const LineHit> hits, GameMode mode);

}  // namespace slowshot
