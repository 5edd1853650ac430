/*
 * Drives the state log frame by frame with a scripted list of game states and reads its file back
 * after each one. The log asks a callback for the current state whenever AfterFrame is called, and
 * adds a line only when there is a new state to tell. Reading between frames, not just at the end,
 * proves that each line reaches the file at once.
 */
#include "app/slowshot/state_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using slowshot::GameState;
using slowshot::app::StateLog;

// Opens the file afresh on each call, so it sees only what the log has already flushed.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StateLog, OneLinePerChangeReadableAtOnce) {
    // The process id keeps test runs going on side by side from writing to the same file.
    const auto path =
        std::filesystem::temp_directory_path() / ("slowshot_state_log_" + std::to_string(::getpid()));
    // Frames as the game sees them: menus (no game), a run, a reload into a fresh game.
    const std::vector<std::optional<GameState>> frames = {
        std::nullopt,     GameState::Start,   GameState::Start, GameState::Running, GameState::Running,
        GameState::Pause, GameState::Running, GameState::Lose,  std::nullopt,       GameState::Start,
    };
    size_t frame = 0;
    // The callback holds `frame` by reference, so the loop counter below decides which state the
    // log sees.
    StateLog log(path, [&] { return frames[frame]; });
    ASSERT_TRUE(log.ok());
    std::vector<std::string> seen;
    for (; frame < frames.size(); ++frame) {
        log.AfterFrame();
        seen.push_back(Read(path));  // what a reader outside sees after this frame
    }
    // Three frames in, there is one line: the frame without a game wrote nothing, and the second
    // Start was no change.
    EXPECT_EQ(seen[2], "state Start\n");
    EXPECT_EQ(seen[3], "state Start\nstate Running\n");
    EXPECT_EQ(seen.back(),
              "state Start\nstate Running\nstate Pause\nstate Running\nstate Lose\nstate Start\n");
    std::filesystem::remove(path);
}

TEST(StateLog, AFolderThatCannotBeWrittenIsNotOk) {
    StateLog log("/nonexistent/dir/states.log", [] { return std::optional(GameState::Start); });
    EXPECT_FALSE(log.ok());
    log.AfterFrame();  // and writes nothing, without failing
}

}  // namespace
