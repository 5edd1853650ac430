#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/game_state.h"

namespace engine {
class Engine;
}

namespace slowshot::app {

/// --state-log FILE: one line per change of the game's state ("state Running"), written as it
/// happens, so a script outside the game (the windowed checks) can follow a run.
class StateLog {
public:
    /// The state now, or none when no game is running (the menu scenes, a reload).
    using Source = std::function<std::optional<GameState>()>;

    /// The state of the game `engine` runs, if any.
    static Source OfGameIn(const engine::Engine& engine);

    /// Opens (truncates) `path`; check ok().
    StateLog(const std::filesystem::path& path, Source source);
    ~StateLog();
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    bool ok() const { return file_ != nullptr; }
    /// After each frame: writes the state when it differs from the last one written.
    void AfterFrame();

private:
    std::FILE* file_ = nullptr;
    Source source_;
    std::optional<GameState> last_;
};

}  // namespace slowshot::app
