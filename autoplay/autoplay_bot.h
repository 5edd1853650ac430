#pragma once

#include <utility>
#include <vector>

#include "autoplay/autoplay_line.h"
#include "autoplay/autoplay_rule.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ScriptedEvents;
}

namespace slowshot {

class GameManager;
class Player;

/// Plays the game scene's level as a person would, through the input path a finger takes: it taps
/// to start the run when the game waits for it, then, while the aim line shows, presses when the
/// line crosses something worth a shot and no hostage (ShouldFire): one frame for single and burst
/// guns, held for automatic ones. Each touch is queued for the next frame, so it reaches the game
/// a frame after the bot saw the line, as a finger's would. A lost run is reported, not revived.
///
/// The Idle style never fires: it only starts the run. A tutorial hint freezes the world until a
/// tap, and that tap would fire, so an idle run that meets one is held there for good: the bot
/// reports it as Held at once instead of waiting for a timeout.
///
/// @warning Set `events` before the first frame; it must outlive the bot.
class AutoplayBot : public engine::Component {
public:
    enum class Style { Fire, Idle };
    enum class Outcome { Playing, Win, Lose, Held };

    /// Shortest time between two start taps, real seconds: a tap the game ignored is tried again.
    static constexpr double kRetapSeconds = 0.5;
    /// Shortest time between two presses of a single-shot gun, real seconds (a fast thumb).
    static constexpr double kPressSeconds = 1.0 / 15.0;
    /// How long a barrel or trap shot at counts as having a shot on its way, scaled seconds: they
    /// have no lock of their own, and an arrow needs a moment to reach them.
    static constexpr double kShotMemorySeconds = 0.6;

    // --- set before it starts
    Style style = Style::Fire;
    /// Where the touches go.
    engine::ScriptedEvents* events = nullptr;
    /// Where a touch lands, screen pixels.
    engine::Vec2 touchPoint;
    /// The game manager of the level it plays.
    engine::Handle<GameManager> gameManager;

    Outcome outcome() const { return outcome_; }
    /// The run was started by a tap.
    bool started() const { return started_; }
    /// Real seconds since the run started, kept from the moment the outcome came.
    double runSeconds() const;
    /// Enemies killed and enemies of the level, kept from the moment the outcome came.
    int kills() const { return kills_; }
    int enemies() const { return enemies_; }
    /// A lost run ended with the player hit (else a hostage was).
    bool playerHit() const { return playerHit_; }
    /// The route ended with the level's boss standing.
    bool bossSurvived() const { return bossSurvived_; }
    /// Presses made while the run went on (start taps not counted).
    int presses() const { return presses_; }

    /// After every Update of the frame, so the line it reads is this frame's.
    void LateUpdate() override;

private:
    void TapToStart(const GameManager& gm, double now);
    void Aim(const GameManager& gm);
    /// `waitForShots`: a target shot at a moment ago counts as having a shot on its way.
    bool WantsToFire(const Player& player, bool waitForShots);
    void Press();
    void Release();
    /// A barrel or trap a shot sets off to some gain.
    static bool SetOff(const LineHit& hit);
    void Remember();
    bool ShotAt(const engine::Component* owner) const;
    void Finish(const GameManager& gm, Outcome outcome);

    Outcome outcome_ = Outcome::Playing;
    bool started_ = false;
    bool holding_ = false;
    bool playerHit_ = false;
    bool bossSurvived_ = false;
    double lastTap_ = -1.0e9;
    double lastPress_ = -1.0e9;
    double runStart_ = 0.0;
    double runSeconds_ = 0.0;
    int kills_ = 0;
    int enemies_ = 0;
    int presses_ = 0;
    AutoplayLineReader reader_;
    std::vector<LineHit> hits_;
    /// Owners shot at, with the scaled time until which they count as having a shot on the way.
    std::vector<std::pair<engine::Handle<engine::Component>, double>> shotAt_;
};

}  // namespace slowshot
