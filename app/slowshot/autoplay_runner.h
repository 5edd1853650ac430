#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay_bot.h"
#include "common/game_mode.h"
#include "common/services/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Engine;
class ScriptedEvents;
}  // namespace engine

namespace slowshot::app {

/// One level for the bot.
struct AutoplayLevel {
    GameMode mode = GameMode::Normal;
    int32_t level = 1;
};

/// What became of one level.
struct AutoplayResult {
    /// Held: the idle bot met a tutorial hint, which waits for a tap it never gives.
    enum class End { Win, Lose, Held, Timeout };
    AutoplayLevel level;
    End end = End::Timeout;
    /// Real seconds since the run started (since the level loaded, for a run never started).
    double seconds = 0.0;
    int kills = 0;
    int enemies = 0;
    /// A loss: the player was hit (else a hostage was).
    bool playerHit = false;
    bool bossSurvived = false;
    bool expected = false;
};

/// "Normal" or "Head_Shot".
const char* ModeName(GameMode mode);
/// The line printed for `result`: "autoplay: Normal level 3: Win in 41.3 s, 6 kills"; a loss
/// says who was hit ("..., 2 kills, player hit"), a level left undecided (a timeout, or an idle
/// run held by a hint) says "after", an unexpected end adds " (expected Win)".
std::string DescribeResult(const AutoplayResult& result, AutoplayBot::Style style);
/// How `style` should end a level with `enemies` enemies: the firing bot wins everything; the idle
/// bot loses where enemies shoot back and wins where there are none.
AutoplayResult::End ExpectedEnd(AutoplayBot::Style style, int enemies);
/// Whether `end` is as expected: ExpectedEnd, or for the idle bot also Held, since a level that
/// shows a hint waits there for the tap that ends it.
bool IsExpected(AutoplayBot::Style style, AutoplayResult::End end, int enemies);

/// Plays levels one after the other with an AutoplayBot: the first through the real start-up path,
/// each next one in a freshly loaded game scene. The level to play is chosen through
/// LevelSelection, so the player's saved progress is left as it is.
///
/// Call Begin before the start-up scene loads, then Step between frames until it returns false.
class AutoplayRunner {
public:
    struct Settings {
        AutoplayBot::Style style = AutoplayBot::Style::Fire;
        std::vector<AutoplayLevel> levels;
        /// A level not decided after this many real seconds since it loaded counts as a timeout.
        double levelTimeoutSeconds = 180.0;
        /// Where the bot's touches land, screen pixels.
        engine::Vec2 touchPoint;
        /// When set, every level starts the random source afresh from it, so a level draws the same
        /// numbers alone (--level) as within a run of all of them. What the levels before leave
        /// behind in the engine (the phase of the fixed physics step, the physics world's order of
        /// contacts) still carries over: a level must not hang on a single frame.
        std::optional<uint64_t> seed;
    };

    AutoplayRunner(engine::Engine& engine, engine::ScriptedEvents& events, Services& services,
                   Settings settings);

    /// Chooses the first level.
    void Begin();
    /// Between two frames: puts a bot into a newly loaded game scene, reports a decided level and
    /// loads the next. False once every level has been played and the last one has had
    /// kSettleSeconds to close (its reports and saves).
    bool Step();
    /// After the last Step: the summary line. A run cut short reports the levels it did not play.
    std::string Summary() const;
    /// 0 when every level was played and ended as expected, else 1.
    int ExitCode() const;

    const std::vector<AutoplayResult>& results() const { return results_; }

    /// How long the run goes on after the last level is decided, in unscaled seconds.
    static constexpr double kSettleSeconds = 3.0;

private:
    void Choose(const AutoplayLevel& level);
    bool AttachBot();
    void LoadGameScene();
    void Report(AutoplayResult::End end);

    engine::Engine& engine_;
    Services& services_;
    engine::ScriptedEvents& events_;
    Settings settings_;
    size_t index_ = 0;
    engine::Handle<AutoplayBot> bot_;
    double levelStart_ = 0.0;
    double lastDecidedAt_ = 0.0;
    std::vector<AutoplayResult> results_;
};

}  // namespace slowshot::app
