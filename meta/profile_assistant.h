#pragma once

#include <cstdint>
#include <vector>

#include "common/game_mode.h"
#include "engine/core/component.h"
#include "meta/initial_item.h"

namespace slowshot {

/// Owner of the profile: loads it into `CurrentUser::main` when it wakes up, and holds the starting
/// inventory and the active game mode.
/// @warning Put it on an object that survives scene loads: the active mode lives here.
class ProfileAssistant final : public engine::Component {
public:
    ProfileAssistant() = default;
    explicit ProfileAssistant(std::vector<InitialItem> startInventory)
        : firstStartInventory(std::move(startInventory)) {}

    void Awake() override;
    void OnDestroy() override;

    /// The live assistant, or null.
    static ProfileAssistant* main();
    /// The mode in force: `main()->gameMode`, `Normal` while there is no assistant.
    static GameMode ActiveGameMode();

    /// Deletes the stored profile and starts a new default one.
    void ClearData();
    /// Replaces the records of the active mode with levels 1 .. level - 1 complete, then writes the
    /// profile; `User::level()` is then `level` (1 for 1 or less).
    void UnlockToLevel(int32_t level);

    /// Preference key "IsRatedGame" (1 = asked for a rating already).
    static constexpr const char* kIsRatedGameKey = "IsRatedGame";
    static bool IsRatedGame();
    static void SetIsRatedGame(bool rated);

    /// A new player's counts, applied item by item on first read (`CurrentUser::operator[]`).
    std::vector<InitialItem> firstStartInventory;
    /// The active game mode of this run; every mode-dependent part reads it.
    GameMode gameMode = GameMode::Normal;
};

}  // namespace slowshot
