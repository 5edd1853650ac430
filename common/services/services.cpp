/*
 * Fills each role of Services with an object that needs no device, network or saved data, so a
 * caller can use a role without checking what is installed. Requests are reported through
 * StandIn::Say and then dropped, while a few settings, item counts and modes are kept in member
 * variables and last only as long as the object. Methods that take a completion callback call it
 * before they return, so a flow waiting for a popup, a login or a video carries on. The Services
 * constructor at the end hands one such object to every role, and ServiceRole::Get falls back to
 * it whenever no installed implementation is alive.
 */
#include "common/services/services.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/services/stand_in.h"
#include "engine/core/log.h"

namespace slowshot {
namespace {

// The stand-ins keep a run playable until the real part is in the game: the HUD-less flow goes on,
// popups, sounds and events are skipped, the profile and configuration hold their defaults in
// memory. Each says once, as a developer line, what it stands in for.

class AudioStandIn final : public IAudio, StandIn {
public:
    AudioStandIn() : StandIn("audio: no audio manager installed; music and sounds are not played") {}
    void PlayMusic(std::string_view) override { Say(); }
    void PlaySound(std::string_view) override { Say(); }
    // The settings still switch: the choice is kept for the audio manager's arrival.
    float soundVolume() const override { return sound_; }
    float musicVolume() const override { return music_; }
    // Out-of-range input is stored at the nearest limit, so 1.5 becomes 1.0 and -0.2 becomes 0.0,
    // and soundVolume keeps to the promised 0 to 1.
    void ChangeSFXVolume(float v) override { sound_ = std::clamp(v, 0.0f, 1.0f); }
    void ChangeMusicVolume(float v) override { music_ = std::clamp(v, 0.0f, 1.0f); }
    void OnDisableAudio() override { enabled_ = false; }
    void OnEnableAudio() override { enabled_ = true; }
    void PlayAlone(const std::shared_ptr<const engine::AudioClip>&) override { Say(); }
    bool audioEnabled() const override { return enabled_; }

private:
    // Full volume and audio on are the state before any setting is applied; muting changes only
    // enabled_, so both volumes survive it.
    float sound_ = 1.0f, music_ = 1.0f;
    bool enabled_ = true;
};

// Since no popup ever shows here, the state queries answer false and the closing calls have
// nothing to do.
class PopupsStandIn final : public IPopups, StandIn {
public:
    PopupsStandIn() : StandIn("popups: the popup layer is not in the game yet; popups do not open") {}
    engine::Routine OnPreLoadPopup() override {
        Say();
        // This makes the method a coroutine that finishes without yielding, so a scene waiting for
        // the templates is not held up.
        co_return;
    }
    void ShowPopupUpdateGame(std::function<void()> onClosed) override {
        Say();
        if (onClosed) onClosed();
    }
    void OnSetupCamera(std::shared_ptr<const SceneContext>) override {}
    bool hasPopup() const override { return false; }
    void CloseCurrentPopup() override {}
    void OpenPopup(std::string_view popupId, PopupCallbacks callbacks) override {
        Say();
        engine::Log::Info("popup " + std::string(popupId) + " is not in the game yet");
        // Only onClose runs; onOpened and onOpen are skipped because there is no popup component
        // to pass or show. The callback runs inside OpenPopup, so callers must have their state
        // ready before they call.
        if (callbacks.onClose) callbacks.onClose();
    }
    void OpenSyncPopup(std::string_view popupId, PopupCallbacks callbacks, float) override {
        // The delay is ignored because nothing loads, so onClose fires at once here too.
        OpenPopup(popupId, std::move(callbacks));
    }
    void OnClosePopup(std::string_view) override {}
    bool CanOpen(std::string_view) const override { return false; }
    bool CanOpenEndGameSpin() const override { return false; }
};

class AnalyticsStandIn final : public IAnalytics, StandIn {
public:
    AnalyticsStandIn() : StandIn("analytics: not in the game yet; events are dropped") {}
    void LogEvent(std::string_view, const EventParameters&) override { Say(); }
    void OnSetProperty(std::string_view, std::string_view) override { Say(); }

protected:
    // The named events of IAnalytics may still ask for these two values while building parameters;
    // level 0 and an empty mode go nowhere, since LogEvent drops the event.
    int eventLevel() const override { return 0; }
    std::string eventGameMode() const override { return {}; }
};

class RewardedVideoStandIn final : public IRewardedVideo, StandIn {
public:
    RewardedVideoStandIn() : StandIn("rewarded video: not in the game yet; no video is ever ready") {}
    bool IsVideoReady() const override {
        Say();
        return false;
    }
    void ShowRewardBasedVideo(std::function<void(bool)> done) override {
        Say();
        // Meets the interface's rule of exactly one answer per request: false straight away, so no
        // reward is granted and no request is ever left pending.
        if (done) done(false);
    }
};

// Every getter hands back the caller's fallback, so the helpers in IRemoteConfig work from
// ValueRemote. For example, "button_x2" reads 1, and as level % 1 is 0, OffersDoubleCoins is true
// on every level.
class RemoteConfigStandIn final : public IRemoteConfig, StandIn {
public:
    RemoteConfigStandIn()
        : StandIn("remote configuration: not in the game yet; every key reads its default") {}
    bool IsInit() const override {
        Say();
        return false;
    }
    int GetIntValue(std::string_view, int fallback) const override { return Fallback(fallback); }
    float GetFloatValue(std::string_view, double fallback) const override {
        // The fallback arrives as a double and is narrowed only here, so 0.8 comes back as 0.8f.
        return static_cast<float>(Fallback(fallback));
    }
    std::string GetStringValue(std::string_view, std::string_view fallback) const override {
        // Copies the characters into a string of its own, so the result does not depend on how
        // long the caller's view stays valid.
        return std::string(Fallback(fallback));
    }
    bool GetBooleanValue(std::string_view, bool fallback) const override { return Fallback(fallback); }

private:
    template <class T>
    T Fallback(T value) const {
        Say();
        return value;
    }
};

class BackendStandIn final : public IBackend, StandIn {
public:
    BackendStandIn() : StandIn("backend: not in the game yet; the player stays logged out") {}
    bool IsLoggedIn() const override { return false; }
    void Login(std::function<void(bool)> done) override {
        Say();
        // The failure is reported before Login returns, and IsLoggedIn stays false, so trying
        // again gives the same answer.
        if (done) done(false);
    }
    std::string playerId() const override { return {}; }
};

class NotificationsStandIn final : public INotifications, StandIn {
public:
    NotificationsStandIn() : StandIn("notifications: not in the game yet; reminders are not scheduled") {}
    void SendNotification(const LocalNotification&) override { Say(); }
};

class HapticsStandIn final : public IHaptics, StandIn {
public:
    HapticsStandIn() : StandIn("haptics: not in the game yet; shots give no pulse") {}
    void SoftImpact() override { Say(); }
    bool hapticsEnabled() const override { return enabled_; }
    void SetHapticsEnabled(bool on) override { enabled_ = on; }

private:
    bool enabled_ = true;
};

class EventSystemStandIn final : public IEventSystem, StandIn {
public:
    EventSystemStandIn() : StandIn("interface events: not in the game yet; every touch reaches the game") {}
    bool IsPointerOverGameObject(engine::Vec2) const override {
        Say();
        // False means no touch is claimed by the interface.
        return false;
    }
};

class StorePageStandIn final : public IStorePage, StandIn {
public:
    StorePageStandIn()
        : StandIn("store page: no way to open it in this build; the player stays in the game") {}
    void OpenStorePage() override { Say(); }
};

class DailyQuestsStandIn final : public IDailyQuests, StandIn {
public:
    DailyQuestsStandIn() : StandIn("daily missions: not in the game yet; mission progress is not counted") {}
    void AchieveQuest(std::string_view, int) override { Say(); }
    void InitNewQuest() override { Say(); }
    // Stays false because AchieveQuest keeps no progress that could complete a mission.
    bool HasCompletedQuest() const override { return false; }
};

// Counts down from its first reset for the rest of the process.
class ScheduleStandIn final : public ICustomSchedule {
public:
    explicit ScheduleStandIn(bool counting) : counting_(counting) {}
    bool IsCountDown() const override { return counting_; }
    void OnResetTimer() override { counting_ = true; }
    // The text depends on the flag alone and no clock is read, so it stays at "24:00:00" for as
    // long as the countdown is on.
    std::string GetTimer() const override { return counting_ ? "24:00:00" : "00:00:00"; }

private:
    bool counting_;
};

class CurrentUserStandIn final : public ICurrentUser, StandIn {
public:
    CurrentUserStandIn() : StandIn("profile: no live profile; level 1 is played and nothing is saved") {}
    GameMode gameMode() const override { return mode_; }
    void SetGameMode(GameMode mode) override { mode_ = mode; }
    int level() const override {
        Say();
        return 1;
    }
    int GetCheckPoint() const override { return 0; }
    std::optional<int> FailedCount(int) const override { return std::nullopt; }
    // operator[] adds a missing item with count 0, so an item never set reads as 0, and this read
    // can change the map.
    int GetItem(ItemID item) override { return items_[item]; }
    void SetItem(ItemID item, int count) override { items_[item] = count; }
    ICustomSchedule& onlineRewardSchedule() override { return onlineReward_; }
    ICustomSchedule& dailyMissionSchedule() override { return dailyMission_; }
    int NewOutfitProgress() const override { return outfitProgress_; }
    void SetNewOutfitProgress(int progress) override { outfitProgress_ = progress; }
    void Save() override { Say(); }

private:
    std::map<ItemID, int> items_;
    ScheduleStandIn onlineReward_{false};
    ScheduleStandIn dailyMission_{true};  // starts counting by itself, as the real one does
    int outfitProgress_ = 40;
    // Separate from the mode in ProfileAssistantStandIn: both start as Normal, but setting one
    // leaves the other unchanged.
    GameMode mode_ = GameMode::Normal;
};

class ProfileAssistantStandIn final : public IProfileAssistant, StandIn {
public:
    ProfileAssistantStandIn() : StandIn("run mode: no profile owner; the mode is kept in memory") {}
    GameMode gameMode() const override { return mode_; }
    void SetGameMode(GameMode mode) override {
        Say();
        mode_ = mode;
    }

private:
    GameMode mode_ = GameMode::Normal;
};

class GameConfigStandIn final : public IGameConfig, StandIn {
public:
    GameConfigStandIn() : StandIn("configuration: not loaded; the built-in defaults are used") {}
    int ShowShopEndGameLevels() const override { return Said(10); }
    // The chapter is ignored, so every chapter gets the same time scale.
    float getShowTimeScale(int) const override { return Said(0.2f); }
    int getRebornCount() const override { return Said(1); }
    int OutfitProgressPerLevel() const override { return Said(10); }
    int OutfitProgressPerBossLevel() const override { return Said(20); }
    int OutfitProgressPerLevelHeadShot() const override { return Said(5); }
    int OutfitProgressPerBossLevelHeadShot() const override { return Said(10); }
    bool IsDailyGiftUnlocked() const override { return Said(true); }

private:
    // T follows the literal passed in, so one helper serves the int, float and bool getters.
    template <class T>
    T Said(T value) const {
        Say();
        return value;
    }
};

}  // namespace

Services::Services()
    : audio_(std::make_unique<AudioStandIn>()),
      popups_(std::make_unique<PopupsStandIn>()),
      analytics_(std::make_unique<AnalyticsStandIn>()),
      rewardedVideo_(std::make_unique<RewardedVideoStandIn>()),
      remoteConfig_(std::make_unique<RemoteConfigStandIn>()),
      backend_(std::make_unique<BackendStandIn>()),
      notifications_(std::make_unique<NotificationsStandIn>()),
      haptics_(std::make_unique<HapticsStandIn>()),
      eventSystem_(std::make_unique<EventSystemStandIn>()),
      dailyQuests_(std::make_unique<DailyQuestsStandIn>()),
      storePage_(std::make_unique<StorePageStandIn>()),
      user_(std::make_unique<CurrentUserStandIn>()),
      profile_(std::make_unique<ProfileAssistantStandIn>()),
      config_(std::make_unique<GameConfigStandIn>()) {}

Services::~Services() = default;

}  // namespace slowshot
