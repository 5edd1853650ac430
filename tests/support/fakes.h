/*
 * Lets gameplay and interface code run in tests without real audio, popups, network or effects.
 * `TestScene` builds the fakes, installs them in the services of a `SceneContext` and hands that
 * context to the objects under test. Calls then end in plain public fields: some fields are
 * answers a test sets beforehand, others are records it reads afterwards. Callbacks passed to
 * popups are kept until the test runs them, whereas video and login callbacks are answered at
 * once. Fakes given the same `CallLog` also write to it, which lets a test check order across
 * them.
 */
#pragma once

// The fakes every suite shares: the services by role, the HUD and the effects, each recording what
// it is asked (in its own lists and, when given one, in a shared CallLog in call order), and a
// scene context that holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/effects.h"
#include "common/hud.h"
#include "common/i_game_manager.h"
#include "common/interface_handle.h"
#include "common/scene_context.h"
#include "common/services/services.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"

namespace testing_support {

/// Every call a fake receives, as one text line each, in order.
struct CallLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Compares whole lines: "fx blood" finds a blood effect, "blood" alone finds nothing.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Gives the first match. When two indexes are compared to prove an order, check that both
    // lines exist, since the -1 of a missing line is below every real index.
    int IndexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

/// Writes to an optional log.
class Logging {
protected:
    // Without a log the line is dropped, but the fakes' own fields are still filled.
    void Note(std::string line) const {
        if (log) log->Add(std::move(line));
    }

public:
    // Not owned: the log must outlive each fake that still writes to it.
    CallLog* log = nullptr;
};

/// A persisted countdown that is counting unless told otherwise.
class FakeSchedule final : public slowshot::ICustomSchedule, public Logging {
public:
    explicit FakeSchedule(std::string n) : name(std::move(n)) {}
    bool IsCountDown() const override { return counting; }
    // Starts the countdown again, so a test that set `counting` to false can see the reset through
    // `IsCountDown` as well as in the log.
    void OnResetTimer() override {
        Note(name + " OnResetTimer");
        counting = true;
    }
    // A fixed text, whatever `counting` says, so labels showing the timer can be compared exactly.
    std::string GetTimer() const override { return "05:06:07"; }
    std::string name;
    bool counting = true;
};

/// Every process-wide role at once. Install puts it in every role of a Services (or only some).
class FakeServices final : public engine::Object,
                           public Logging,
                           public slowshot::IAudio,
                           public slowshot::IPopups,
                           public slowshot::IAnalytics,
                           public slowshot::IRewardedVideo,
                           public slowshot::IRemoteConfig,
                           public slowshot::IBackend,
                           public slowshot::INotifications,
                           public slowshot::IHaptics,
                           public slowshot::IEventSystem,
                           public slowshot::IDailyQuests,
                           public slowshot::IStorePage,
                           public slowshot::ICurrentUser,
                           public slowshot::IGameConfig {
public:
    // The two timers hold log pointers of their own. Assigning `log` on this object later would
    // not reach them, which is why all three are set here.
    explicit FakeServices(CallLog* l = nullptr) {
        log = l;
        giftTimer.log = l;
        missionTimer.log = l;
    }

    /// Every role of `s` but those whose real part the test wants (say `profile = false` to keep
    /// the live profile's views).
    void Install(slowshot::Services& s, bool profile = true) {
        s.Install(slowshot::InterfaceHandle<slowshot::IAudio>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IPopups>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IAnalytics>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IRewardedVideo>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IRemoteConfig>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IBackend>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::INotifications>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IHaptics>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IEventSystem>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IDailyQuests>(*this));
        s.Install(slowshot::InterfaceHandle<slowshot::IStorePage>(*this));
        // Leaving here keeps whatever user, run mode and game configuration `s` already has. The
        // configuration goes with the profile: with `profile = false`, fields such as `shopEvery`
        // have no effect through `s`.
        if (!profile) return;
        s.Install(slowshot::InterfaceHandle<slowshot::ICurrentUser>(*this));
        // The one role not served by `*this`, whose own `gameMode()` answers with the saved mode.
        s.Install(slowshot::InterfaceHandle<slowshot::IProfileAssistant>(runMode));
        s.Install(slowshot::InterfaceHandle<slowshot::IGameConfig>(*this));
    }

    // audio
    void PlayMusic(std::string_view m) override {
        musics.emplace_back(m);
        Note("music " + std::string(m));
    }
    void PlaySound(std::string_view s) override {
        // Recorded even while audio is off or the volume is 0, so `Played` counts requests rather
        // than audible sounds.
        sounds.emplace_back(s);
        Note("sound " + std::string(s));
    }
    int Played(std::string_view clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    float soundVolume() const override { return sfxVolume; }
    float musicVolume() const override { return musicVolumeStored; }
    void ChangeSFXVolume(float v) override {
        sfxVolume = v;
        // `std::to_string` prints six decimals: a volume of 0.5 is logged as "sound volume
        // 0.500000".
        Note("sound volume " + std::to_string(v));
    }
    void ChangeMusicVolume(float v) override {
        musicVolumeStored = v;
        Note("music volume " + std::to_string(v));
    }
    void OnDisableAudio() override {
        audioOn = false;
        Note("audio off");
    }
    void OnEnableAudio() override {
        audioOn = true;
        Note("audio on");
    }
    bool audioEnabled() const override { return audioOn; }
    void PlayAlone(const std::shared_ptr<const engine::AudioClip>& clip) override {
        // A null clip is kept as an empty name, so `alone` still gains one entry per call.
        alone.push_back(clip ? clip->name() : "");
        // The suffix fixes the audio state at the moment of the call, which shows whether the clip
        // was played before or after audio was switched off.
        Note("alone " + alone.back() + (audioOn ? " (audio on)" : " (audio off)"));
    }
    bool audioOn = true;
    /// The clips played alone, by name.
    std::vector<std::string> alone;
    // popups
    engine::Routine OnPreLoadPopup() override {
        // The `co_return` below makes this a coroutine that ends without yielding, so preloading
        // adds no wait of its own.
        Note("popups OnPreLoadPopup");
        co_return;
    }
    void ShowPopupUpdateGame(std::function<void()> onClosed) override {
        Note("open PopupUpdateGame");
        // Kept, not run: the test calls `updateClosed` itself to act as the player closing the
        // prompt. A later showing replaces it.
        updateClosed = std::move(onClosed);
    }
    void OnSetupCamera(std::shared_ptr<const slowshot::SceneContext>) override {
        Note("popups OnSetupCamera");
    }
    // Reports only what the test put in `popupShowing`; opening or closing popups through this
    // fake does not change it.
    bool hasPopup() const override { return popupShowing; }
    void CloseCurrentPopup() override { Note("popups CloseCurrentPopup"); }
    void OpenPopup(std::string_view id, slowshot::PopupCallbacks callbacks) override {
        Note("open " + std::string(id));
        // Only the callbacks of the latest showing are kept for each id, and none of them runs
        // here.
        opened[std::string(id)] = std::move(callbacks);
    }
    void OpenSyncPopup(std::string_view id, slowshot::PopupCallbacks callbacks, float) override {
        // The two ways of opening share `opened` and differ only in their log line. The float
        // argument is ignored.
        Note("open sync " + std::string(id));
        opened[std::string(id)] = std::move(callbacks);
    }
    // Only logs. The close listener stays unrun until the test calls `Close`.
    void OnClosePopup(std::string_view id) override { Note("close " + std::string(id)); }
    bool CanOpen(std::string_view id) const override { return !cannotOpen.contains(std::string(id)); }
    bool CanOpenEndGameSpin() const override { return spinCanOpen; }
    /// Popups the game has no screen for.
    std::set<std::string> cannotOpen;
    /// Runs the close listener of the last showing of `id`.
    void Close(const std::string& id) {
        // The entry is not removed, so calling `Close` twice runs the listener twice.
        auto it = opened.find(id);
        // A failed assertion returns from this helper only; the calling test is marked as failed
        // but continues.
        ASSERT_NE(it, opened.end()) << id << " was never opened";
        if (it->second.onClose) it->second.onClose();
    }
    // analytics
    void LogEvent(std::string_view e, const slowshot::EventParameters& parameters) override {
        Note("event " + std::string(e));
        events.push_back({std::string(e), parameters});
    }
    void OnSetProperty(std::string_view key, std::string_view value) override {
        Note("property " + std::string(key) + "=" + std::string(value));
    }
    /// The parameters of the last event called `name`; empty when there was none.
    slowshot::EventParameters LastEvent(std::string_view name) const {
        // Searches from the newest event back. An event logged without parameters gives the same
        // empty result as no event at all; `EventCount` tells the two apart.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return it->parameters;
        return {};
    }
    int EventCount(std::string_view name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    /// The value of parameter `key` in the last event called `name`.
    std::string LastParameter(std::string_view name, std::string_view key) const {
        // Looks at the last event of that name only, not at earlier ones that may have had the
        // key. An empty result can mean no such event, no such key or an empty value.
        for (const auto& [k, v] : LastEvent(name))
            if (k == key) return v;
        return {};
    }
    // rewarded video, remote configuration, backend
    bool IsVideoReady() const override { return videoReady; }
    void ShowRewardBasedVideo(std::function<void(bool)> done) override {
        Note("video");
        // Answers before returning, with `videoReady` as the outcome. With the default false the
        // caller is told the video failed, so a test of the reward must set it to true first.
        if (done) done(videoReady);
    }
    bool IsInit() const override { return remoteReady; }
    int GetIntValue(std::string_view key, int fallback) const override {
        // Integers are the only remote values a test can override; the float, string and boolean
        // getters hand back the caller's fallback. `remoteReady` is not consulted here.
        auto it = remoteInts.find(std::string(key));
        return it == remoteInts.end() ? fallback : it->second;
    }
    float GetFloatValue(std::string_view, double fallback) const override {
        return static_cast<float>(fallback);
    }
    std::string GetStringValue(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    bool GetBooleanValue(std::string_view, bool fallback) const override { return fallback; }
    bool IsLoggedIn() const override { return false; }
    void Login(std::function<void(bool)> done) override {
        // Login fails immediately, within the call, so code waiting on it takes its failure path
        // without a frame passing.
        if (done) done(false);
    }
    std::string playerId() const override { return backendId; }
    // notifications, haptics, the interface's event system
    void SendNotification(const slowshot::LocalNotification& n) override {
        // The log line holds only the body; the other fields can be checked in `notifications`.
        Note("notify " + n.body);
        notifications.push_back(n);
    }
    void SoftImpact() override {
        ++haptics;
        Note("haptic");
    }
    bool hapticsEnabled() const override { return hapticsOn; }
    void SetHapticsEnabled(bool on) override {
        hapticsOn = on;
        Note(on ? "haptics on" : "haptics off");
    }
    // the store page
    void OpenStorePage() override {
        ++storePageOpened;
        Note("store page");
    }
    // The first test matters because calling an empty `std::function` throws. With no `overUi`
    // set, no point counts as being over the interface.
    bool IsPointerOverGameObject(engine::Vec2 p) const override { return overUi && overUi(p); }
    // daily missions
    void AchieveQuest(std::string_view type, int amount) override { quests[std::string(type)] += amount; }
    void InitNewQuest() override { Note("quests InitNewQuest"); }
    bool HasCompletedQuest() const override { return questCompleted; }
    bool questCompleted = false;
    int Total(std::string_view type) const {
        auto it = quests.find(std::string(type));
        return it == quests.end() ? 0 : it->second;
    }
    // the profile
    slowshot::GameMode gameMode() const override { return savedMode; }
    void SetGameMode(slowshot::GameMode m) override {
        // Changes the saved mode alone; the run's `mode`, which `level()` and the event fields
        // follow, stays as it was.
        savedMode = m;
        Note(m == slowshot::GameMode::Head_Shot ? "profile gameMode Head_Shot" : "profile gameMode Normal");
    }
    /// In the run's mode, as the live profile's level is.
    int level() const override {
        // With `userLevel` 3 and `headShotLevel` 7, the result is 7 in Head_Shot and 3 in Normal.
        // With `headShotLevel` unset it is 3 in both.
        return mode == slowshot::GameMode::Head_Shot && headShotLevel ? *headShotLevel : userLevel;
    }
    int GetCheckPoint() const override { return savedCheckpoint; }
    // The argument is ignored: the same count, or none, is given whatever is asked.
    std::optional<int> FailedCount(int) const override { return failedCount; }
    // Indexing adds a missing item with a count of 0, so items need no setup, but merely asking
    // for one makes it appear in `items`.
    int GetItem(slowshot::ItemID item) override { return items[item]; }
    void SetItem(slowshot::ItemID item, int count) override { items[item] = count; }
    slowshot::ICustomSchedule& onlineRewardSchedule() override { return giftTimer; }
    slowshot::ICustomSchedule& dailyMissionSchedule() override { return missionTimer; }
    int NewOutfitProgress() const override { return outfitProgress; }
    void SetNewOutfitProgress(int p) override { outfitProgress = p; }
    void Save() override { Note("profile Save"); }

protected:
    // Built on `level()`, so the level and the mode given to events both describe the run rather
    // than the saved profile.
    int eventLevel() const override { return level(); }
    std::string eventGameMode() const override { return std::string(slowshot::ToString(mode)); }

public:
    // configuration
    int ShowShopEndGameLevels() const override { return shopEvery; }
    float getShowTimeScale(int chapterId) const override {
        // Remembers the last chapter asked about, so a test can check that the right one was
        // passed. The field is mutable because this getter is const.
        askedChapter = chapterId;
        return showTimeScale;
    }
    int getRebornCount() const override { return rebornPerLevel; }
    // The four amounts all differ, so the progress gained shows which of them was applied.
    int OutfitProgressPerLevel() const override { return 10; }
    int OutfitProgressPerBossLevel() const override { return 20; }
    int OutfitProgressPerLevelHeadShot() const override { return 5; }
    int OutfitProgressPerBossLevelHeadShot() const override { return 7; }
    bool IsDailyGiftUnlocked() const override { return giftUnlocked; }

    struct Event {
        std::string name;
        slowshot::EventParameters parameters;
    };

    std::vector<std::string> sounds, musics;
    float sfxVolume = 1.0f, musicVolumeStored = 1.0f;
    // These names begin the timers' log lines, for example "gift timer OnResetTimer".
    FakeSchedule giftTimer{"gift timer"}, missionTimer{"mission timer"};
    bool popupShowing = false;
    bool spinCanOpen = true;
    std::map<std::string, slowshot::PopupCallbacks> opened;
    // Empty until the update prompt has been shown, and calling it while empty throws.
    std::function<void()> updateClosed;
    std::vector<Event> events;
    bool videoReady = false;
    bool remoteReady = false;
    std::map<std::string, int> remoteInts;
    std::vector<slowshot::LocalNotification> notifications;
    int haptics = 0;
    bool hapticsOn = true;
    int storePageOpened = 0;
    std::string backendId;
    std::function<bool(engine::Vec2)> overUi;
    std::map<std::string, int> quests;
    slowshot::GameMode savedMode = slowshot::GameMode::Normal;
    slowshot::GameMode mode = slowshot::GameMode::Normal;  ///< the run's (IProfileAssistant)
    int userLevel = 3;
    /// The level in Head_Shot when it differs from `userLevel`.
    std::optional<int> headShotLevel;
    int savedCheckpoint = 0;
    std::optional<int> failedCount;
    std::map<slowshot::ItemID, int> items;
    int outfitProgress = 40;
    int shopEvery = 10;
    float showTimeScale = 0.2f;
    mutable int askedChapter = -1;
    int rebornPerLevel = 1;
    bool giftUnlocked = true;

    // ICurrentUser and IProfileAssistant both read gameMode(): the run's mode (`mode`) is served
    // apart from the saved one (`savedMode`).
    struct RunMode final : engine::Object, slowshot::IProfileAssistant {
        explicit RunMode(FakeServices& f) : owner(f) {}
        slowshot::GameMode gameMode() const override { return owner.mode; }
        // Writes straight into the owner's `mode` and logs nothing, unlike the saved mode's
        // setter. The owner's answers that depend on the run's mode change at once.
        void SetGameMode(slowshot::GameMode m) override { owner.mode = m; }
        FakeServices& owner;
    };
    RunMode runMode{*this};
};

/// The HUD: whether it is ready, the tutorial, and the magazine counter's values.
class FakeHud final : public engine::Object, public slowshot::IHud, public Logging {
public:
    bool isReadyToPlay() const override { return ready; }
    void SetTapToPlayActive(bool a) override { Note(a ? "hud tap prompt on" : "hud tap prompt off"); }
    void SetLevelCaptionActive(bool a) override { Note(a ? "hud caption on" : "hud caption off"); }
    void MenuHide() override { Note("hud MenuHide"); }
    void TopShow() override { Note("hud TopShow"); }
    void TopHide() override { Note("hud TopHide"); }
    void OnUpdateLevelProgress() override { Note("hud OnUpdateLevelProgress"); }
    void OnShowAllProgress() override { Note("hud OnShowAllProgress"); }
    void OnDisableLevelProgress() override { Note("hud OnDisableLevelProgress"); }
    bool isShowTutorial() const override { return tutorial; }
    void OnShowTutorial(slowshot::TutorialHint hint) override {
        // Stays set until `OnEndTutorial`, so code polling `isShowTutorial` sees a tutorial in
        // progress. Showing and ending are counted in fields and write no log line.
        tutorial = true;
        lastHint = hint;
        ++shownTutorials;
    }
    void OnEndTutorial() override {
        // Counts every call, including one made when no tutorial is showing.
        ++endTutorial;
        tutorial = false;
    }
    void ShowCapacity(int c) override { Counter("show", c); }
    void ReloadCapacity(int c) override { Counter("reload", c); }
    void CapacityDown(int c) override { Counter("down", c); }
    void ShowBossFight() override {
        ++bossFightShown;
        Note("hud ShowBossFight");
    }
    void OnBossHpProgress(float current, float health) override {
        // The guard avoids dividing by zero: 30 of 120 gives a fill of 0.25, while a health of 0
        // gives 0.
        bossFill = health > 0 ? current / health : 0;
        bossProgress.push_back({current, health});
    }
    // Full (1.0) until the first progress report arrives.
    float HPBoss() const override { return bossFill; }
    slowshot::TutorialHint lastHint = slowshot::TutorialHint::Shoot;
    float bossFill = 1.0f;
    int bossFightShown = 0;
    /// Every OnBossHpProgress call: (currentHealth, health).
    std::vector<std::pair<float, float>> bossProgress;

    bool ready = true;
    bool tutorial = false;
    int shownTutorials = 0;
    int endTutorial = 0;
    /// The counter's calls ("show 3", "reload 3", "down 2") and the values it showed.
    std::vector<std::string> calls;
    std::vector<int> shown;

private:
    void Counter(const char* what, int c) {
        // Both lists grow together, so `calls[i]` and `shown[i]` describe the same call. "down 2"
        // is therefore matched by a 2 in `shown`.
        calls.push_back(std::string(what) + " " + std::to_string(c));
        shown.push_back(c);
    }
};

/// The effects asked for, each by a name ("blood", "ground", "no", a particle template's name,
/// "headshot", "enemy reborn", "barrel", "smoke", "noammo", "player reborn") and its position.
class FakeEffects final : public engine::Object, public slowshot::IEffects, public Logging {
public:
    engine::GameObject* CreateBlood(engine::Vec3 p, engine::Vec2) override { return Add("blood", p); }
    engine::GameObject* CreateFxGround(engine::Vec3 p, engine::Vec2, engine::Color) override {
        return Add("ground", p);
    }
    engine::GameObject* CreateFxNo(engine::Vec3 p, bool) override { return Add("no", p); }
    engine::GameObject* CreateFxParticle(std::string_view name, engine::Vec3 p, engine::Vec2) override {
        return Add(std::string(name), p);
    }
    void CreateFxHeadShot(engine::Vec3 p) override { Add("headshot", p); }
    void CreateFxEnemyReborn(engine::Vec3 p) override { Add("enemy reborn", p); }
    void CreateFxBarrelExplosion(engine::Vec3 p) override { Add("barrel", p); }
    void CreateFxSmoke(engine::Vec3 p) override { Add("smoke", p); }
    void CreateFxNoAmmo(engine::Vec3 p) override { Add("noammo", p); }
    void CreateFxPlayerReborn(engine::Vec3 p) override { Add("player reborn", p); }

    // Counts the bare effect name, such as "blood"; the "fx " prefix exists only in the shared
    // log.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
    /// Positions of the calls named `what`, in order.
    std::vector<engine::Vec3> At(const std::string& what) const {
        std::vector<engine::Vec3> out;
        // `calls` and `at` are filled in step by `Add`, so one index serves both. Clear them
        // together or not at all.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == what) out.push_back(at[i]);
        return out;
    }

    std::vector<std::string> calls;
    std::vector<engine::Vec3> at;

private:
    engine::GameObject* Add(std::string what, engine::Vec3 p) {
        // Must come before the next line, which moves `what` away and leaves it unusable for the
        // log.
        Note("fx " + what);
        calls.push_back(std::move(what));
        at.push_back(p);
        // No object is created, so callers of the effects that return one get null here.
        return nullptr;
    }
};

/// A scene context whose services, HUD and effects are the fakes above. Tests add the managers
/// they build (game manager, camera, player, ...) to `scene` and hand it to their objects.
struct TestScene {
    explicit TestScene(CallLog* log = nullptr) : services(log) {
        hud.log = log;
        effects.log = log;
        // The constructor's body runs once all members exist, so `scene` can already be filled
        // although it is declared last.
        services.Install(*scene->services);
        scene->hud = slowshot::InterfaceHandle<slowshot::IHud>(hud);
        scene->effects = slowshot::InterfaceHandle<slowshot::IEffects>(effects);
    }
    FakeServices services;
    FakeHud hud;
    FakeEffects effects;
    // Declared after the fakes, so this reference is dropped before they are destroyed. Objects
    // that keep a copy of the pointer should not use the fakes once the `TestScene` has gone.
    std::shared_ptr<slowshot::SceneContext> scene = std::make_shared<slowshot::SceneContext>();
};

/// The state machine's side the interface uses: the state, its changes, and reloads counted.
class FakeGameManager final : public engine::Object, public slowshot::IGameManager {
public:
    slowshot::GameState State() const override { return state; }
    void ChangeState(slowshot::GameState s) override {
        state = s;
        // Every request is recorded and accepted, even one for the current state; no transition
        // rules are applied.
        changes.push_back(s);
    }
    void Lose(slowshot::LossCause cause) override {
        // The cause is stored first so that it is already readable when the state becomes Lose.
        // Later state changes do not clear it.
        lost = cause;
        ChangeState(slowshot::GameState::Lose);
    }
    slowshot::LossCause lossCause() const override { return lost; }
    // Registration does nothing here or in the next few methods: objects under test are not
    // updated or reborn by this manager, so the test must drive them itself.
    void UpdateList(slowshot::UpdateMonoBeha*) override {}
    void AddUpdateList(slowshot::UpdateMonoBeha*) override {}
    void RemoveAtUpdateList(slowshot::UpdateMonoBeha*) override {}
    void RegisterRebornable(engine::Handle<slowshot::IRebornable>) override {}
    void CountEnemy() override {}
    int killedEnemyCount() const override { return 0; }
    void SetKilledEnemyCount(int) override {}
    int enemyScreenCount() const override { return 0; }
    void SetEnemyScreenCount(int) override {}
    int RebornCount() const override { return 0; }
    void Reload() override { ++reloads; }
    // Both rope getters return the same default-built curve, so setting `curve` changes dropping
    // and pulling alike.
    const engine::AnimationCurve& RopeDropCurve() const override { return curve; }
    const engine::AnimationCurve& RopePullCurve() const override { return curve; }

    slowshot::GameState state = slowshot::GameState::Start;
    // Starts empty: the initial Start state is not listed, only states requested through
    // `ChangeState` or `Lose`.
    std::vector<slowshot::GameState> changes;
    int reloads = 0;
    slowshot::LossCause lost = slowshot::LossCause::None;
    engine::AnimationCurve curve;
};

}  // namespace testing_support
