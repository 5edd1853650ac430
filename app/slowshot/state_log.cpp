#include "app/slowshot/state_log.h"

namespace slowshot::app {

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
