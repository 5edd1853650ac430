#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace slowshot::app {

/// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;  ///< stop after this many frames
    std::optional<std::string> screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    int width = 960;
    int height = 540;
    float headlessDelta = 1.0f / 60.0f;
    /// Headless frames at which a tap lands in the middle of the screen.
    std::vector<int64_t> taps;
    /// --view-skeleton NAME [ANIMATION]: show a skeleton instead of the game.
    std::optional<std::string> viewSkeleton;
    std::string viewAnimation;
    std::string viewSkin;    ///< --skin
    std::string viewWeapon;  ///< --weapon
    bool viewSheet = false;  ///< --sheet
};

struct ParseResult {
    AppOptions options;
    std::string error;  ///< empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace slowshot::app
