#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "meta/game_mode.h"
#include "meta/item_id.h"

// What the game flow (game manager, input manager, game scene) needs of parts that come with
// later work. Each interface is named after the class that will fill it; until that class exists,
// GameFlowSeams hands out a small stand-in.

namespace slowshot {

/// What the game flow asks of the HUD and main menu controller, `GameScene`. Found through
/// GameScene::instance: once GameScene implements this, the game manager uses it.
class IGameSceneSeam {
public:
    /// Pips of the HUD's checkpoint bar: one per checkpoint and one for the level's end, so a map
    /// that shows the bar holds at most kProgressPips - 1 checkpoints (the map checks refuse more).
    static constexpr int kProgressPips = 10;

    virtual ~IGameSceneSeam() = default;
    /// The HUD finished its start-up, no popup shows and the fade-in is nearly done.
    virtual bool isReadyToPlay() const = 0;
    /// Shows or hides the tap-to-play prompt (`objTapToPlay`).
    virtual void SetTapToPlayActive(bool active) = 0;
    /// Shows or hides the level caption (`txtLevel`).
    virtual void SetLevelCaptionActive(bool active) = 0;
    virtual void MenuHide() = 0;
    virtual void TopShow() = 0;
    virtual void TopHide() = 0;
    virtual void OnUpdateLevelProgress() = 0;
    virtual void OnShowAllProgress() = 0;
    virtual void OnDisableLevelProgress() = 0;
};

/// Listeners for one showing of a popup.
struct PopupCallbacks {
    std::function<void()> onOpen;   ///< when it shows
    std::function<void()> onClose;  ///< when it has finished closing
};

/// What the game flow asks of `PopupManager` (the start-up scenes' needs are IPopupManagerSeam).
class IPopupManagerGameSeam {
public:
    virtual ~IPopupManagerGameSeam() = default;
    /// A new game scene: the popup layer uses its camera, and every popup still showing is hidden.
    virtual void OnSetupCamera() = 0;
    virtual bool hasPopup() const = 0;
    virtual void CloseCurrentPopup() = 0;
    /// Opens the popup named by its PopupID member (`"PopupGameWin"`); nothing if it shows already.
    virtual void OpenPopup(std::string_view popupId, PopupCallbacks callbacks = {}) = 0;
};

/// What the game flow asks of `AudioManager`.
class IAudioManagerSeam {
public:
    virtual ~IAudioManagerSeam() = default;
    virtual void PlayMusic(std::string_view musicName) = 0;
    virtual void PlaySound(std::string_view clip) = 0;
};

/// What the game flow asks of `FirebaseAnalyticsManager`.
class IFirebaseAnalyticsManagerSeam {
public:
    virtual ~IFirebaseAnalyticsManagerSeam() = default;
    /// An event without parameters.
    virtual void LogEvent(std::string_view name) = 0;
    virtual void level_up() = 0;
    /// `percent_complete` is a fraction in 0..1, `time_ingame` whole seconds.
    virtual void winrate(int checkpoint_current, std::string_view status, int firstWinCount,
                         float percent_complete, int time_ingame) = 0;
};

/// What the game flow asks of `DailyQuestManager`.
class IDailyQuestManagerSeam {
public:
    virtual ~IDailyQuestManagerSeam() = default;
    /// Draws the new day's missions.
    virtual void InitNewQuest() = 0;
};

/// One local notification to schedule on the device.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::chrono::seconds delay{0};  ///< delivered this long after now, local time
    std::string smallIcon = "notify_icon_small";
    std::string largeIcon = "notify_large_icon";
    std::optional<int> badge;  ///< none: no badge number
    bool reschedule = true;
    std::string channel;  ///< empty: the default channel
};

/// What the game flow asks of `NotificationsManager`.
class INotificationsManagerSeam {
public:
    virtual ~INotificationsManagerSeam() = default;
    virtual void SendNotification(const LocalNotification& notification) = 0;
};

/// What the game flow asks of a `CustomSchedule` (a persisted countdown).
class ICustomScheduleSeam {
public:
    virtual ~ICustomScheduleSeam() = default;
    virtual bool IsCountDown() const = 0;
    /// Starts the countdown again from its full delay.
    virtual void OnResetTimer() = 0;
    /// The remaining time as text.
    virtual std::string GetTimer() const = 0;
};

/// What the game flow asks of the live profile, `CurrentUser`.
class ICurrentUserSeam {
public:
    virtual ~ICurrentUserSeam() = default;
    /// The mode the player last chose, as saved.
    virtual GameMode gameMode() const = 0;
    /// The level the player is on in the active mode (`User.level`).
    virtual int level() const = 0;
    /// The saved checkpoint of the current level in the active mode.
    virtual int GetCheckPoint() const = 0;
    /// `failedCount` of the level's record in the active mode; nothing when there is no record.
    virtual std::optional<int> FailedCount(int level) const = 0;
    virtual int GetItem(ItemID item) = 0;
    virtual void SetItem(ItemID item, int count) = 0;
    virtual ICustomScheduleSeam& onlineRewardSchedule() = 0;
    virtual ICustomScheduleSeam& dailyMissionSchedule() = 0;
    virtual void Save() = 0;
};

/// What the game flow asks of `ProfileAssistant`: the active game mode of this run.
class IProfileAssistantSeam {
public:
    virtual ~IProfileAssistantSeam() = default;
    virtual GameMode gameMode() const = 0;
    virtual void SetGameMode(GameMode mode) = 0;
};

/// What the game flow asks of `GameConfig`.
class IGameConfigSeam {
public:
    virtual ~IGameConfigSeam() = default;
    virtual int ShowShopEndGameLevels() const = 0;
    /// The aiming time scale of the active mode in chapter `chapterId` (the level registry's).
    virtual float getShowTimeScale(int chapterId) const = 0;
    /// Revives allowed per attempt.
    virtual int getRebornCount() const = 0;
    virtual int OutfitProgressPerLevel() const = 0;
    virtual int OutfitProgressPerBossLevel() const = 0;
    virtual int OutfitProgressPerLevelHeadShot() const = 0;
    virtual int OutfitProgressPerBossLevelHeadShot() const = 0;
};

/// What the game flow asks of `FeatureUnlockConfig`.
class IFeatureUnlockConfigSeam {
public:
    virtual ~IFeatureUnlockConfigSeam() = default;
    virtual bool IsDailyGiftUnlocked() const = 0;
};

/// What the game flow asks of `OutfitDataManager`: the new-outfit progress of the active mode.
class IOutfitDataManagerSeam {
public:
    virtual ~IOutfitDataManagerSeam() = default;
    virtual int NewOutfitProgress() const = 0;
    virtual void SetNewOutfitProgress(int progress) = 0;
};

/// What the game flow asks of `PopupEndGameSpinWeapon`.
class IPopupEndGameSpinWeaponSeam {
public:
    virtual ~IPopupEndGameSpinWeaponSeam() = default;
    /// Whether the spin has anything to offer.
    virtual bool CanOpen() const = 0;
};

/// What the input manager asks of the interface's event system.
class IEventSystemSeam {
public:
    virtual ~IEventSystemSeam() = default;
    /// Whether an interface element lies under this screen point (pixels, origin top-left).
    virtual bool IsPointerOverGameObject(engine::Vec2 screenPosition) const = 0;
};

/// Where the game flow finds the process-wide parts. A part sets its pointer when it starts and
/// clears it when it goes (tests install fakes here). With no pointer, the accessor takes the live
/// profile and configuration where they exist, and otherwise hands out a stand-in that keeps the
/// game running (no popup, no sound, default numbers, ...).
struct GameFlowSeams {
    static inline IPopupManagerGameSeam* popupManager = nullptr;
    static inline IAudioManagerSeam* audioManager = nullptr;
    static inline IFirebaseAnalyticsManagerSeam* analytics = nullptr;
    static inline IDailyQuestManagerSeam* dailyQuestManager = nullptr;
    static inline INotificationsManagerSeam* notificationsManager = nullptr;
    static inline ICurrentUserSeam* currentUser = nullptr;
    static inline IProfileAssistantSeam* profileAssistant = nullptr;
    static inline IGameConfigSeam* gameConfig = nullptr;
    static inline IFeatureUnlockConfigSeam* featureUnlockConfig = nullptr;
    static inline IOutfitDataManagerSeam* outfitDataManager = nullptr;
    static inline IPopupEndGameSpinWeaponSeam* spinWeapon = nullptr;
    static inline IEventSystemSeam* eventSystem = nullptr;

    /// The game scene controller's HUD when it offers one, else a stand-in that is always ready.
    static IGameSceneSeam& gameScene();
    static IPopupManagerGameSeam& popups();
    static IAudioManagerSeam& audio();
    static IFirebaseAnalyticsManagerSeam& firebase();
    static IDailyQuestManagerSeam& dailyQuests();
    static INotificationsManagerSeam& notifications();
    static ICurrentUserSeam& user();
    static IProfileAssistantSeam& profile();
    static IGameConfigSeam& config();
    static IFeatureUnlockConfigSeam& features();
    static IOutfitDataManagerSeam& outfits();
    static IPopupEndGameSpinWeaponSeam& spin();
    static IEventSystemSeam& events();

    /// Forgets every installed part (tests).
    static void Reset();
};

}  // namespace slowshot
