/*
 * Plays a list of levels by polling between frames. index_ says which level is being played, and
 * bot_ whether a bot sits in its scene; each Step waits, attaches a bot, or records an end and
 * loads the next level. Every recorded end is judged against what the bot's style should achieve.
 * The summary and the exit code are then worked out from the recorded results and the length of
 * the list.
 */
#include "app/slowshot/autoplay_runner.h"

#include <cstdio>

#include "common/scene_name.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "meta/level_selection.h"

namespace slowshot::app {
namespace {

const char* EndName(AutoplayResult::End end) {
    switch (end) {
        case AutoplayResult::End::Win:
            return "Win";
        case AutoplayResult::End::Lose:
            return "Lose";
        case AutoplayResult::End::Held:
            return "held by a hint";
        case AutoplayResult::End::Timeout:
            return "timeout";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new end lacks its case.
    return "timeout";
}

/// What a decided bot's outcome is as a level's end.
AutoplayResult::End EndOf(AutoplayBot::Outcome outcome) {
    switch (outcome) {
        case AutoplayBot::Outcome::Win:
            return AutoplayResult::End::Win;
        case AutoplayBot::Outcome::Lose:
            return AutoplayResult::End::Lose;
        case AutoplayBot::Outcome::Held:
            return AutoplayResult::End::Held;
        case AutoplayBot::Outcome::Playing:
            break;
    }
    // A bot still playing maps to a timeout, though Step calls this only for decided bots.
    return AutoplayResult::End::Timeout;
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

const char* ModeName(GameMode mode) { return mode == GameMode::Head_Shot ? "Head_Shot" : "Normal"; }

std::string DescribeResult(const AutoplayResult& r, AutoplayBot::Style style) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    const bool undecided = r.end == AutoplayResult::End::Timeout || r.end == AutoplayResult::End::Held;
    std::string line = std::string("autoplay: ") + ModeName(r.level.mode) + " level " +
                       std::to_string(r.level.level) + ": " + EndName(r.end) +
                       (undecided ? " after " : " in ") + seconds + " s, " + Count(r.kills, "kill", "kills");
    // The causes are tried in this order, and a hostage hit is what remains when neither flag is
    // set.
    if (r.end == AutoplayResult::End::Lose)
        line += r.playerHit ? ", player hit"
                            : (r.bossSurvived ? ", the boss outlived the route" : ", hostage hit");
    if (!r.expected) line += std::string(" (expected ") + EndName(ExpectedEnd(style, r.enemies)) + ")";
    return line;
}

AutoplayResult::End ExpectedEnd(AutoplayBot::Style style, int enemies) {
    if (style == AutoplayBot::Style::Idle && enemies > 0) return AutoplayResult::End::Lose;
    return AutoplayResult::End::Win;
}

bool IsExpected(AutoplayBot::Style style, AutoplayResult::End end, int enemies) {
    // For an idle bot facing 4 enemies both Lose and Held pass, and Win does not. A firing bot
    // that ends Held fails, since it is expected to win.
    if (style == AutoplayBot::Style::Idle && end == AutoplayResult::End::Held) return true;
    return end == ExpectedEnd(style, enemies);
}

// The engine, events and services are kept by reference and must outlive the runner.
AutoplayRunner::AutoplayRunner(engine::Engine& engine, engine::ScriptedEvents& events, Services& services,
                               Settings settings)
    : engine_(engine), services_(services), events_(events), settings_(std::move(settings)) {}

void AutoplayRunner::Begin() {
    index_ = 0;
    results_.clear();
    if (!settings_.levels.empty()) Choose(settings_.levels.front());
}

void AutoplayRunner::Choose(const AutoplayLevel& level) {
    LevelSelection::Choose(level.mode, level.level);
    // Until the profile is live the stand-in takes it; the first game scene then takes the chosen
    // mode from the current user's view.
    services_.profile().SetGameMode(level.mode);
}

bool AutoplayRunner::AttachBot() {
    // While a load is pending, the active scene can still be that of the level just finished. It
    // bears the same name, so the name test below could not tell them apart.
    if (!engine_.pendingSceneLoad().empty()) return false;
    if (engine_.activeScene().name() != ToString(SceneName::SampleScene)) return false;
    auto* gm = engine_.FindFirstObjectOfType<GameManager>();
    if (!gm) return false;
    auto& bot = engine::GameObject::Create("AutoplayBot").AddComponent<AutoplayBot>();
    bot.style = settings_.style;
    bot.events = &events_;
    bot.touchPoint = settings_.touchPoint;
    bot.gameManager = gm;
    bot_ = &bot;
    // The timeout counts from here, so loading time is not charged to the level. A bot attached
    // again after a reload starts the count afresh.
    levelStart_ = engine::Time::realtimeSinceStartup();
    // The scene is built and nothing of it has started yet: the same point for every level.
    if (settings_.seed)
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(*settings_.seed));
    return true;
}

bool AutoplayRunner::Step() {
    // With the last level decided at 100.0 s, this keeps returning true until 103.0 s.
    if (index_ >= settings_.levels.size())
        return engine::Time::realtimeSinceStartup() - lastDecidedAt_ < kSettleSeconds;
    // Still starting up, or the game loaded its scene again by itself: the bot joins the new one.
    if (!bot_ && !AttachBot()) return true;
    const AutoplayBot& bot = *bot_;
    // The limit is tested only while the bot is undecided, so a win seen after the limit still
    // counts as a win.
    if (bot.outcome() == AutoplayBot::Outcome::Playing) {
        if (engine::Time::realtimeSinceStartup() - levelStart_ < settings_.levelTimeoutSeconds) return true;
        Report(AutoplayResult::End::Timeout);
    } else {
        Report(EndOf(bot.outcome()));
    }
    // The index moves only after Report, which uses it to look up the level.
    if (++index_ >= settings_.levels.size()) {
        lastDecidedAt_ = engine::Time::realtimeSinceStartup();
        return true;
    }
    // The choice comes before the load, so that the new scene is built for the new level.
    Choose(settings_.levels[index_]);
    LoadGameScene();
    return true;
}

void AutoplayRunner::LoadGameScene() {
    // Without this the next Step would read the old bot's outcome and report it for the new level.
    bot_.Reset();
    engine_.LoadScene(ToString(SceneName::SampleScene));
}

// Needs a live bot and an index_ inside the list.
void AutoplayRunner::Report(AutoplayResult::End end) {
    const AutoplayBot& bot = *bot_;
    AutoplayResult r;
    r.level = settings_.levels[index_];
    r.end = end;
    // An undecided bot has no final figures, so the counts come from the game manager, or stay 0
    // if it is gone. A timeout is never expected, as ExpectedEnd gives only Win or Lose.
    if (end == AutoplayResult::End::Timeout) {
        const GameManager* gm = bot.gameManager.Get();
        r.seconds = settings_.levelTimeoutSeconds;
        r.kills = gm ? gm->killedEnemyCount() : 0;
        r.enemies = gm ? gm->EnemyCount : 0;
    } else {
        r.seconds = bot.runSeconds();
        r.kills = bot.kills();
        r.enemies = bot.enemies();
        r.playerHit = bot.playerHit();
        r.bossSurvived = bot.bossSurvived();
    }
    r.expected = IsExpected(settings_.style, end, r.enemies);
    results_.push_back(r);
    std::printf("%s\n", DescribeResult(r, settings_.style).c_str());
    // Flushed so that each line shows up as its level ends, even when the output goes to a pipe.
    std::fflush(stdout);
}

std::string AutoplayRunner::Summary() const {
    size_t expected = 0;
    for (const AutoplayResult& r : results_) expected += r.expected;
    std::string line = "autoplay: " + Count(static_cast<int>(results_.size()), "level", "levels") + ", " +
                       std::to_string(expected) + " as expected";
    // The comparison also keeps the unsigned subtraction from wrapping: 7 results of 10 levels
    // give "3 more".
    if (results_.size() < settings_.levels.size())
        line += "; stopped before " + std::to_string(settings_.levels.size() - results_.size()) + " more";
    return line;
}

// A run cut short fails even if every level it did play went as expected.
int AutoplayRunner::ExitCode() const {
    if (results_.size() < settings_.levels.size()) return 1;
    for (const AutoplayResult& r : results_)
        if (!r.expected) return 1;
    return 0;
}

}  // namespace slowshot::app
