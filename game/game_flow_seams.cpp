#include "game/game_flow_seams.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/game_scene.h"
#include "game/meta_seam_adapters.h"

namespace slowshot {
namespace {

// Stand-ins used until the real parts exist. They keep a run playable: the HUD is always ready,
// popups and sounds are skipped, the profile and configuration hold their defaults in memory.

class StandInGameScene final : public IGameSceneSeam {
public:
    bool isReadyToPlay() const override { return true; }
    void SetTapToPlayActive(bool) override {}
    void SetLevelCaptionActive(bool) override {}
    void MenuHide() override {}
    void TopShow() override {}
    void TopHide() override {}
    void OnUpdateLevelProgress() override {}
    void OnShowAllProgress() override {}
    void OnDisableLevelProgress() override {}
};

// Both callbacks are dropped without being called, so a flow that waits for onOpen or onClose gets
// no answer from this one.
class StandInPopupManager final : public IPopupManagerGameSeam {
public:
    void OnSetupCamera() override {}
    bool hasPopup() const override { return false; }
    void CloseCurrentPopup() override {}
    void OpenPopup(std::string_view popupId, PopupCallbacks) override {
        engine::Log::Info("popup " + std::string(popupId) + " is not in the game yet");
    }
};

class StandInAudioManager final : public IAudioManagerSeam {
public:
    void PlayMusic(std::string_view) override {}
    void PlaySound(std::string_view) override {}
};

class StandInAnalytics final : public IFirebaseAnalyticsManagerSeam {
public:
    void LogEvent(std::string_view) override {}
    void level_up() override {}
    void winrate(int, std::string_view, int, float, int) override {}
};

class StandInDailyQuestManager final : public IDailyQuestManagerSeam {
public:
    void InitNewQuest() override {}
};

class StandInNotificationsManager final : public INotificationsManagerSeam {
public:
    void SendNotification(const LocalNotification&) override {}
};

// Counts down from its first reset for the rest of the process.
class StandInSchedule final : public ICustomScheduleSeam {
public:
    // The starting value matters because nothing here switches counting off again: one built with
    // true counts from the outset.
    explicit StandInSchedule(bool counting) : counting_(counting) {}
    bool IsCountDown() const override { return counting_; }
    void OnResetTimer() override { counting_ = true; }
    // The text is one of two fixed values; it does not move with the clock.
    std::string GetTimer() const override { return counting_ ? "24:00:00" : "00:00:00"; }

private:
    bool counting_;
};

class StandInCurrentUser final : public ICurrentUserSeam {
public:
    GameMode gameMode() const override { return GameMode::Normal; }
    int level() const override { return 1; }
    int GetCheckPoint() const override { return 0; }
    // No level has a record here, which callers see as an empty value rather than as zero
    // failures.
    std::optional<int> FailedCount(int) const override { return std::nullopt; }
    // The lookup inserts a zero for an item not seen before, so an unknown item reads as 0; the
    // insertion is also why this method cannot be const.
    int GetItem(ItemID item) override { return items_[item]; }
    void SetItem(ItemID item, int count) override { items_[item] = count; }
    ICustomScheduleSeam& onlineRewardSchedule() override { return onlineReward_; }
    ICustomScheduleSeam& dailyMissionSchedule() override { return dailyMission_; }
    void Save() override {}

private:
    std::map<ItemID, int> items_;
    StandInSchedule onlineReward_{false};
    StandInSchedule dailyMission_{true};  // starts counting by itself, as the real one does
};

// The mode set here is held separately from StandInCurrentUser, whose mode is fixed at Normal.
class StandInProfileAssistant final : public IProfileAssistantSeam {
public:
    GameMode gameMode() const override { return mode_; }
    void SetGameMode(GameMode mode) override { mode_ = mode; }

private:
    GameMode mode_ = GameMode::Normal;
};

class StandInGameConfig final : public IGameConfigSeam {
public:
    int ShowShopEndGameLevels() const override { return 10; }
    // The chapter makes no difference: at 0.2, one real second of aiming is 0.2 s of game time.
    float getShowTimeScale(int) const override { return 0.2f; }
    int getRebornCount() const override { return 1; }
    int OutfitProgressPerLevel() const override { return 10; }
    int OutfitProgressPerBossLevel() const override { return 20; }
    int OutfitProgressPerLevelHeadShot() const override { return 5; }
    int OutfitProgressPerBossLevelHeadShot() const override { return 10; }
};

class StandInFeatureUnlockConfig final : public IFeatureUnlockConfigSeam {
public:
    bool IsDailyGiftUnlocked() const override { return true; }
};

class StandInOutfitDataManager final : public IOutfitDataManagerSeam {
public:
    int NewOutfitProgress() const override { return progress_; }
    void SetNewOutfitProgress(int progress) override { progress_ = progress; }

private:
    int progress_ = 40;
};

class StandInSpinWeapon final : public IPopupEndGameSpinWeaponSeam {
public:
    bool CanOpen() const override { return false; }
};

class StandInEventSystem final : public IEventSystemSeam {
public:
    // No point counts as interface, so this part never claims a press for the interface.
    bool IsPointerOverGameObject(engine::Vec2) const override { return false; }
};

template <class Seam, class StandIn>
Seam& OrStandIn(Seam* installed) {
    static StandIn standIn;
    return installed ? *installed : standIn;
}

}  // namespace

IGameSceneSeam& GameFlowSeams::gameScene() {
    return OrStandIn<IGameSceneSeam, StandInGameScene>(dynamic_cast<IGameSceneSeam*>(GameScene::instance));
}
IPopupManagerGameSeam& GameFlowSeams::popups() {
    return OrStandIn<IPopupManagerGameSeam, StandInPopupManager>(popupManager);
}
IAudioManagerSeam& GameFlowSeams::audio() {
    return OrStandIn<IAudioManagerSeam, StandInAudioManager>(audioManager);
}
IFirebaseAnalyticsManagerSeam& GameFlowSeams::firebase() {
    return OrStandIn<IFirebaseAnalyticsManagerSeam, StandInAnalytics>(analytics);
}
IDailyQuestManagerSeam& GameFlowSeams::dailyQuests() {
    return OrStandIn<IDailyQuestManagerSeam, StandInDailyQuestManager>(dailyQuestManager);
}
INotificationsManagerSeam& GameFlowSeams::notifications() {
    return OrStandIn<INotificationsManagerSeam, StandInNotificationsManager>(notificationsManager);
}
ICurrentUserSeam& GameFlowSeams::user() {
    // An installed pointer wins over the live profile, which lets a test's fake replace it.
    return OrStandIn<ICurrentUserSeam, StandInCurrentUser>(currentUser ? currentUser : CurrentUserPart());
}
IProfileAssistantSeam& GameFlowSeams::profile() {
    return OrStandIn<IProfileAssistantSeam, StandInProfileAssistant>(
        profileAssistant ? profileAssistant : ProfileAssistantPart());
}
IGameConfigSeam& GameFlowSeams::config() {
    return OrStandIn<IGameConfigSeam, StandInGameConfig>(gameConfig ? gameConfig : GameConfigPart());
}
IFeatureUnlockConfigSeam& GameFlowSeams::features() {
    return OrStandIn<IFeatureUnlockConfigSeam, StandInFeatureUnlockConfig>(
        featureUnlockConfig ? featureUnlockConfig : FeatureUnlockConfigPart());
}
IOutfitDataManagerSeam& GameFlowSeams::outfits() {
    return OrStandIn<IOutfitDataManagerSeam, StandInOutfitDataManager>(
        outfitDataManager ? outfitDataManager : OutfitDataManagerPart());
}
IPopupEndGameSpinWeaponSeam& GameFlowSeams::spin() {
    return OrStandIn<IPopupEndGameSpinWeaponSeam, StandInSpinWeapon>(spinWeapon);
}
IEventSystemSeam& GameFlowSeams::events() {
    return OrStandIn<IEventSystemSeam, StandInEventSystem>(eventSystem);
}

void GameFlowSeams::Reset() {
    popupManager = nullptr;
    audioManager = nullptr;
    analytics = nullptr;
    dailyQuestManager = nullptr;
    notificationsManager = nullptr;
    currentUser = nullptr;
    profileAssistant = nullptr;
    gameConfig = nullptr;
    featureUnlockConfig = nullptr;
    outfitDataManager = nullptr;
    spinWeapon = nullptr;
    eventSystem = nullptr;
}

}  // namespace slowshot
