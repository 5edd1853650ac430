#pragma once

// Fakes for the parts the game manager calls, and a fixture that builds a small game scene with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/base_scene.h"
#include "game/game_flow_seams.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/engine_fixture.h"

namespace gm_test {

using slowshot::GameManager;
using State = slowshot::GameManager::GameState;

/// Every call a fake receives, as one text line each, in order.
struct CallLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    int IndexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

/// An update-list entry that records its calls.
class Ticker : public slowshot::UpdateMonoBeha {
public:
    void OnUpdate() override {
        ++ticks;
        if (log) log->Add("tick " + name());
        if (onUpdate) onUpdate();
    }
    int ticks = 0;
    CallLog* log = nullptr;
    std::function<void()> onUpdate;
};

class FakeBoss : public Ticker, public slowshot::IBaseSkeletonSeam {
public:
    std::optional<engine::Vec3> FindBoneWorldPosition(std::string_view bone) const override {
        if (bone != "root") return std::nullopt;
        return transform().position();
    }
};

struct FakeMap : slowshot::IMapSeam {
    CallLog* log = nullptr;
    engine::Vec3 start{1, 2, 0};
    engine::Vec3 end{50, 3, 0};
    engine::Vec3 checkpoint{20, 2, 0};
    bool bossMap = false;
    slowshot::UpdateMonoBeha* bossObject = nullptr;
    engine::Vec3 startPos() const override { return start; }
    engine::Vec3 endPos() const override { return end; }
    bool isBossMap() const override { return bossMap; }
    slowshot::UpdateMonoBeha* boss() const override { return bossObject; }
    void ResetMap() override { log->Add("map ResetMap"); }
    engine::Vec3 GetCheckPointPos(bool move) override {
        log->Add(move ? "map GetCheckPointPos move" : "map GetCheckPointPos");
        return checkpoint;
    }
};

class FakeMapManager : public Ticker, public slowshot::IMapManagerSeam {
public:
    void Init() override { log->Add("map manager Init"); }
    int levelCount() const override { return levels; }
    slowshot::IMapSeam* current() override { return map; }
    int current_checkpoint() const override { return checkpoint; }
    int total_checkpoint() const override { return total; }
    int GetIDChapterCurrent() const override { return chapter; }
    void UpdateLevelStatistic() override { log->Add("map manager UpdateLevelStatistic"); }
    int levels = 30;
    FakeMap* map = nullptr;
    int checkpoint = 0;
    int total = 1;
    int chapter = 0;
};

class FakePlayer : public Ticker, public slowshot::IPlayerSeam, public slowshot::IRebornable {
public:
    void Init() override { log->Add("player Init"); }
    void OnStart(engine::Vec3 p) override {
        log->Add("player OnStart");
        startedAt = p;
    }
    void OnIdle() override { log->Add("player OnIdle"); }
    void OnRun() override { log->Add("player OnRun"); }
    void Over() override { log->Add("player Over"); }
    void ClearEnemy() override { log->Add("player ClearEnemy"); }
    void IReborn(engine::Vec3 p) override {
        log->Add("player IReborn");
        rebornAt = p;
        if (onReborn) onReborn();
    }
    engine::Vec3 startedAt, rebornAt;
    std::function<void()> onReborn;
};

class FakeCamera : public Ticker, public slowshot::ICameraManagerSeam {
public:
    void Init() override { log->Add("camera Init"); }
    void RemoveAllCameraTargets() override { log->Add("camera RemoveAllCameraTargets"); }
    void AddCameraTarget(engine::GameObject& target) override {
        log->Add("camera AddCameraTarget " + target.name());
    }
    void StopFollowing() override { log->Add("camera StopFollowing"); }
    engine::Vec3 cameraPosition() const override { return position; }
    void SetCameraPosition(engine::Vec3 p) override {
        position = p;
        ++moves;
    }
    void ZoomTo(float size, float seconds, std::function<void()> done) override {
        log->Add("camera ZoomTo " + std::to_string(size) + " " + std::to_string(seconds));
        onZoomed = std::move(done);
    }
    void MoveCameraTo(engine::Vec3 p, float) override {
        log->Add("camera MoveCameraTo");
        movedTo = p;
    }
    engine::Vec3 position{0, 0, -10};
    engine::Vec3 movedTo;
    int moves = 0;
    std::function<void()> onZoomed;
};

class FakeHud : public slowshot::GameScene, public slowshot::IGameSceneSeam {
public:
    bool isReadyToPlay() const override { return ready; }
    void SetTapToPlayActive(bool a) override { log->Add(a ? "hud tap prompt on" : "hud tap prompt off"); }
    void SetLevelCaptionActive(bool a) override { log->Add(a ? "hud caption on" : "hud caption off"); }
    void MenuHide() override { log->Add("hud MenuHide"); }
    void TopShow() override { log->Add("hud TopShow"); }
    void TopHide() override { log->Add("hud TopHide"); }
    void OnUpdateLevelProgress() override { log->Add("hud OnUpdateLevelProgress"); }
    void OnShowAllProgress() override { log->Add("hud OnShowAllProgress"); }
    void OnDisableLevelProgress() override { log->Add("hud OnDisableLevelProgress"); }
    bool ready = true;
    CallLog* log = nullptr;
};

class FakeSchedule : public slowshot::ICustomScheduleSeam {
public:
    FakeSchedule(CallLog* l, std::string n) : log(l), name(std::move(n)) {}
    bool IsCountDown() const override { return counting; }
    void OnResetTimer() override {
        log->Add(name + " OnResetTimer");
        counting = true;
    }
    std::string GetTimer() const override { return "05:06:07"; }
    CallLog* log;
    std::string name;
    bool counting = true;
};

struct FakeProfileAssistant : slowshot::IProfileAssistantSeam {
    slowshot::GameMode gameMode() const override { return mode; }
    void SetGameMode(slowshot::GameMode m) override { mode = m; }
    slowshot::GameMode mode = slowshot::GameMode::Normal;
};

/// Every process-wide part at once, except the active mode (ProfileAssistant has its own fake).
class FakeServices : public slowshot::IPopupManagerGameSeam,
                     public slowshot::IAudioManagerSeam,
                     public slowshot::IFirebaseAnalyticsManagerSeam,
                     public slowshot::IDailyQuestManagerSeam,
                     public slowshot::INotificationsManagerSeam,
                     public slowshot::ICurrentUserSeam,
                     public slowshot::IGameConfigSeam,
                     public slowshot::IFeatureUnlockConfigSeam,
                     public slowshot::IOutfitDataManagerSeam,
                     public slowshot::IPopupEndGameSpinWeaponSeam,
                     public slowshot::IEventSystemSeam {
public:
    explicit FakeServices(CallLog& l)
        : log(&l), giftTimer(&l, "gift timer"), missionTimer(&l, "mission timer") {}

    // popups
    void OnSetupCamera() override { log->Add("popups OnSetupCamera"); }
    bool hasPopup() const override { return popupShowing; }
    void CloseCurrentPopup() override { log->Add("popups CloseCurrentPopup"); }
    void OpenPopup(std::string_view id, slowshot::PopupCallbacks callbacks) override {
        log->Add("open " + std::string(id));
        opened[std::string(id)] = std::move(callbacks);
    }
    // audio
    void PlayMusic(std::string_view m) override { log->Add("music " + std::string(m)); }
    void PlaySound(std::string_view s) override { log->Add("sound " + std::string(s)); }
    // analytics
    void LogEvent(std::string_view e) override { log->Add("event " + std::string(e)); }
    void level_up() override { log->Add("event level_up"); }
    void winrate(int cp, std::string_view status, int failed, float percent, int seconds) override {
        log->Add("event winrate " + std::string(status));
        winrates.push_back({cp, std::string(status), failed, percent, seconds});
    }
    // daily missions, notifications
    void InitNewQuest() override { log->Add("quests InitNewQuest"); }
    void SendNotification(const slowshot::LocalNotification& n) override {
        log->Add("notify " + n.body);
        notifications.push_back(n);
    }
    // profile
    slowshot::GameMode gameMode() const override { return savedMode; }
    int level() const override { return userLevel; }
    int GetCheckPoint() const override { return savedCheckpoint; }
    std::optional<int> FailedCount(int) const override { return failedCount; }
    int GetItem(slowshot::ItemID item) override { return items[item]; }
    void SetItem(slowshot::ItemID item, int count) override { items[item] = count; }
    slowshot::ICustomScheduleSeam& onlineRewardSchedule() override { return giftTimer; }
    slowshot::ICustomScheduleSeam& dailyMissionSchedule() override { return missionTimer; }
    void Save() override { log->Add("profile Save"); }
    // configuration
    int ShowShopEndGameLevels() const override { return shopEvery; }
    float getShowTimeScale(int chapterId) const override {
        askedChapter = chapterId;
        return showTimeScale;
    }
    int getRebornCount() const override { return rebornPerLevel; }
    int OutfitProgressPerLevel() const override { return 10; }
    int OutfitProgressPerBossLevel() const override { return 20; }
    int OutfitProgressPerLevelHeadShot() const override { return 5; }
    int OutfitProgressPerBossLevelHeadShot() const override { return 7; }
    bool IsDailyGiftUnlocked() const override { return giftUnlocked; }
    int NewOutfitProgress() const override { return outfitProgress; }
    void SetNewOutfitProgress(int p) override { outfitProgress = p; }
    bool CanOpen() const override { return spinCanOpen; }
    bool IsPointerOverGameObject(engine::Vec2 p) const override { return overUi && overUi(p); }

    /// Runs the close listener of the last showing of `id`.
    void Close(const std::string& id) {
        auto it = opened.find(id);
        ASSERT_NE(it, opened.end()) << id << " was never opened";
        if (it->second.onClose) it->second.onClose();
    }

    struct WinRate {
        int checkpoint;
        std::string status;
        int failed;
        float percent;
        int seconds;
    };

    CallLog* log;
    FakeSchedule giftTimer, missionTimer;
    bool popupShowing = false;
    std::map<std::string, slowshot::PopupCallbacks> opened;
    std::vector<WinRate> winrates;
    std::vector<slowshot::LocalNotification> notifications;
    FakeProfileAssistant profile;
    slowshot::GameMode savedMode = slowshot::GameMode::Normal;
    int userLevel = 3;
    int savedCheckpoint = 0;
    std::optional<int> failedCount;
    std::map<slowshot::ItemID, int> items;
    int shopEvery = 10;
    float showTimeScale = 0.2f;
    mutable int askedChapter = -1;
    int rebornPerLevel = 1;
    bool giftUnlocked = true;
    int outfitProgress = 40;
    bool spinCanOpen = true;
    std::function<bool(engine::Vec2)> overUi;
};

/// A game scene with fakes around a real game manager and input manager. Set the knobs, then Build().
class GameManagerTest : public testing_support::EngineTest {
protected:
    GameManagerTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SampleScene;
        Install(services);
        engine->SetPlatformEvents(&events);
    }
    ~GameManagerTest() override {
        slowshot::GameFlowSeams::Reset();
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
        engine::Preferences::Install(nullptr);
    }

    static void Install(FakeServices& s) {
        using slowshot::GameFlowSeams;
        GameFlowSeams::popupManager = &s;
        GameFlowSeams::audioManager = &s;
        GameFlowSeams::analytics = &s;
        GameFlowSeams::dailyQuestManager = &s;
        GameFlowSeams::notificationsManager = &s;
        GameFlowSeams::currentUser = &s;
        GameFlowSeams::profileAssistant = &s.profile;
        GameFlowSeams::gameConfig = &s;
        GameFlowSeams::featureUnlockConfig = &s;
        GameFlowSeams::outfitDataManager = &s;
        GameFlowSeams::spinWeapon = &s;
        GameFlowSeams::eventSystem = &s;
    }

    template <class T>
    T& Make(const std::string& name) {
        T& t = engine::GameObject::Create(name).AddComponent<T>();
        t.log = &log;
        return t;
    }

    /// Builds the scene; the game manager wakes (and runs Init) last. `beforeWake` may add wiring.
    GameManager& Build(const std::function<void(GameManager&)>& beforeWake = {}) {
        hud = &Make<FakeHud>("GameScene");
        maps = &Make<FakeMapManager>("MapManager");
        map.log = &log;
        maps->map = withMap ? &map : nullptr;
        player = &Make<FakePlayer>("Player");
        camera = &Make<FakeCamera>("Camera");
        input = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
        auto& object = engine::GameObject::Create("GameManager");
        object.SetActive(false);
        gm = &object.AddComponent<GameManager>();
        gm->inputManager = input;
        gm->mapManager = slowshot::InterfaceHandle<slowshot::IMapManagerSeam>(*maps);
        gm->player = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(*player);
        gm->cameraManager = slowshot::InterfaceHandle<slowshot::ICameraManagerSeam>(*camera);
        if (beforeWake) beforeWake(*gm);
        object.SetActive(true);
        return *gm;
    }

    /// A tap in the next frame, then that frame.
    void TapAndStep() {
        events.Tap(engine::Time::frameCount() + 1);
        Step();
    }

    /// From a fresh Build to a running game whose begin action has run: frame 1 begins Start,
    /// frame 2 taps to play, frame 3 begins Running.
    void StartRun() {
        Step();
        TapAndStep();
        Step();
        ASSERT_EQ(gm->State(), State::Running);
    }

    /// A new engine and an empty log, for the next case of a table (Build again afterwards).
    void Fresh() {
        log.lines.clear();
        services.opened.clear();
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        events = engine::ScriptedEvents{};
        engine->SetPlatformEvents(&events);
    }

    /// Drives a fresh Build to `state` with its begin action run.
    void Reach(State state) {
        if (state == State::Start) {
            Step();
            return;
        }
        StartRun();
        if (state == State::Running) return;
        gm->ChangeState(state);
        Step();
        ASSERT_EQ(gm->State(), state);
    }

public:
    CallLog log;
    FakeServices services{log};
    engine::ScriptedEvents events;
    FakeMap map;
    bool withMap = true;
    FakeHud* hud = nullptr;
    FakeMapManager* maps = nullptr;
    FakePlayer* player = nullptr;
    FakeCamera* camera = nullptr;
    slowshot::InputManager* input = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace gm_test
