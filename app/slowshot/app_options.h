#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/game_mode.h"
#include "services/local_video_settings.h"

namespace slowshot::app {

/// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    bool verbose = false;           ///< --verbose: the developer log's info lines on stderr too
    std::optional<int64_t> frames;  ///< stop after this many frames
    std::optional<std::string> screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    int width = 960;
    int height = 540;
    float headlessDelta = 1.0f / 60.0f;
    /// Headless frames at which a tap lands in the middle of the screen.
    std::vector<int64_t> taps;
    /// --script FILE: steps to play at given frames (app/slowshot/script.h).
    std::optional<std::filesystem::path> script;
    /// --state-log FILE: one line per change of the game state ("state Running").
    std::optional<std::filesystem::path> stateLog;
    /// --view-skeleton NAME [ANIMATION]: show a skeleton instead of the game.
    std::optional<std::string> viewSkeleton;
    std::string viewAnimation;
    std::string viewSkin;    ///< --skin
    std::string viewWeapon;  ///< --weapon
    bool viewSheet = false;  ///< --sheet
    bool gizmos = false;     ///< --gizmos: draw the levels' trigger boxes, zones and paths
    /// --level N: the game scene plays level N (of --mode, Normal when left out), whatever the
    /// player's progress; the progress itself is left as it is.
    std::optional<int32_t> level;
    /// --mode Normal|Head_Shot
    std::optional<GameMode> mode;
    /// --autoplay (a bot plays and fires) or --autoplay-idle (a bot only starts the run).
    enum class Autoplay { None, Fire, Idle };
    Autoplay autoplay = Autoplay::None;
    /// --all-levels: the bot plays every level of --mode, or of both modes.
    bool allLevels = false;
    /// --autoplay-timeout S: a level still undecided after S seconds of play counts as a timeout.
    double autoplayTimeout = 180.0;
    /// --remote-config URL: fetch the remote configuration from URL (http, https or file) instead
    /// of the build's address.
    std::optional<std::string> remoteConfigUrl;
    /// --analytics-url URL: post analytics batches to URL (http or https) instead of the build's address.
    std::optional<std::string> analyticsUrl;
    /// --ads never|always|flaky: how the game's own rewarded videos behave.
    LocalVideoSettings::Mode ads = LocalVideoSettings::Mode::Always;
};

struct ParseResult {
    AppOptions options;
    std::string error;  ///< empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace slowshot::app
