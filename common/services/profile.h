#pragma once

#include <optional>
#include <string>

#include "common/game_mode.h"
#include "common/item_id.h"

// What the game asks of the player's live profile and of the shipped configuration. In the game
// they read the profile and the configuration assets (meta/live_profile.h); tests hand in fakes.

namespace slowshot {

/// A persisted countdown (`CustomSchedule`).
class ICustomSchedule {
public:
    virtual ~ICustomSchedule() = default;
    virtual bool IsCountDown() const = 0;
    /// Starts the countdown again from its full delay.
    virtual void OnResetTimer() = 0;
    /// The remaining time as text.
    virtual std::string GetTimer() const = 0;
};

/// The live profile (`CurrentUser`), as the game plays it: a level chosen outside the player's
/// progress stands in for the profile's level and keeps its record apart.
class ICurrentUser {
public:
    virtual ~ICurrentUser() = default;
    /// The mode the player last chose, as saved.
    virtual GameMode gameMode() const = 0;
    /// Records the mode the player chose; Save writes it.
    virtual void SetGameMode(GameMode mode) = 0;
    /// The level the player is on in the active mode (`User.level`).
    virtual int level() const = 0;
    /// The saved checkpoint of the current level in the active mode.
    virtual int GetCheckPoint() const = 0;
    /// `failedCount` of the level's record in the active mode; nothing when there is no record.
    virtual std::optional<int> FailedCount(int level) const = 0;
    virtual int GetItem(ItemID item) = 0;
    virtual void SetItem(ItemID item, int count) = 0;
    virtual ICustomSchedule& onlineRewardSchedule() = 0;
    virtual ICustomSchedule& dailyMissionSchedule() = 0;
    /// The new-outfit progress of the active mode (`OutfitDataManager`), kept in preferences.
    virtual int NewOutfitProgress() const = 0;
    virtual void SetNewOutfitProgress(int progress) = 0;
    virtual void Save() = 0;
};

/// The active game mode of this run (`ProfileAssistant.gameMode`).
class IProfileAssistant {
public:
    virtual ~IProfileAssistant() = default;
    virtual GameMode gameMode() const = 0;
    virtual void SetGameMode(GameMode mode) = 0;
};

/// The global numbers of the configuration (`GameConfig`, `FeatureUnlockConfig`).
class IGameConfig {
public:
    virtual ~IGameConfig() = default;
    virtual int ShowShopEndGameLevels() const = 0;
    /// The aiming time scale of the active mode in chapter `chapterId`.
    virtual float getShowTimeScale(int chapterId) const = 0;
    /// Revives allowed per attempt.
    virtual int getRebornCount() const = 0;
    virtual int OutfitProgressPerLevel() const = 0;
    virtual int OutfitProgressPerBossLevel() const = 0;
    virtual int OutfitProgressPerLevelHeadShot() const = 0;
    virtual int OutfitProgressPerBossLevelHeadShot() const = 0;
    virtual bool IsDailyGiftUnlocked() const = 0;
};

}  // namespace slowshot
