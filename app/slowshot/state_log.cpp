#include "app/slowshot/state_log.h"

#include "engine/core/engine.h"
#include "game/game_manager.h"

namespace slowshot::app {

StateLog::Source StateLog::OfGameIn(const engine::Engine& engine) {
    // The game is looked for only while there is none: a scene's thousands of objects are not
    // scanned every frame.
    return [&engine, game = engine::Handle<GameManager>()]() mutable -> std::optional<GameState> {
        if (!game) game = engine.FindFirstObjectOfType<GameManager>();
        if (!game) return std::nullopt;
        return game->State();
    };
}

StateLog::StateLog(const std::filesystem::path& path, Source source)
    : file_(std::fopen(path.string().c_str(), "w")), source_(std::move(source)) {}

StateLog::~StateLog() {
    if (file_) std::fclose(file_);
}

void StateLog::AfterFrame() {
    const std::optional<GameState> now = source_();
    // Between two games (a reload) the next game's first state is a change even when equal.
    if (!now) {
        last_.reset();
        return;
    }
    if (now == last_ || !file_) return;
    last_ = now;
    const std::string_view name = ToString(*now);
    std::fprintf(file_, "state %.*s\n", static_cast<int>(name.size()), name.data());
    // Read while the game runs: every line reaches the file at once.
    std::fflush(file_);
}

}  // namespace slowshot::app
