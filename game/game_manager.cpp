/*
 * Drives one attempt at a level as a state machine. A request only records the new state; the next
 * Update begins it once, and BeginState then handles music, HUD changes, pausing or the win and
 * lose sequences. The same Update reads input first and afterwards runs the list of updatable
 * objects, which the start of a run fills with map, player and camera. Update does nothing until
 * Init has finished. Win, loss and pause are accepted only from a run.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <string>

#include "common/hud.h"
#include "common/pause_screen.h"
#include "common/scene_name.h"
#include "common/sound_names.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "game/base_scene.h"
#include "game/game_scene.h"

namespace slowshot {
namespace {

constexpr std::string_view kRandShopKey = "randShop";
const engine::Vec3 kShopAnimBelowEnd{0.0f, 0.8f, 0.0f};

template <class I>
UpdateMonoBeha* AsUpdate(const engine::Handle<I>& seam) {
    return dynamic_cast<UpdateMonoBeha*>(seam.Get());
}

}  // namespace

void GameManager::Awake() {
    services().popups().OnSetupCamera(sceneRef());
    Init();
}

void GameManager::Init() {
    // The saved mode is taken only until the game scene has started once; a later reload keeps the
    // mode of this run.
    if (BaseScene::lastSceneName == SceneName::SplashScreen)
        services().profile().SetGameMode(services().user().gameMode());
    if (auto* input = inputManager.Get()) input->timeScale().Reset();
    killedEnemyCount_ = 0;
    enemyScreenCount_ = 0;
    rebornCount = 0;
    lossCause_ = LossCause::None;
    updateList_.clear();
    listRebornable.clear();

    if (auto* input = inputManager.Get()) input->Init();
    if (auto* camera = cameraManager.Get()) camera->Init();
    if (auto* p = player.Get()) p->Init();
    // The map manager has to be initialised before currentMap() is asked below, since the map
    // supplies the player's start position.
    if (auto* maps = mapManager.Get()) maps->Init();
    if (IMapSeam* map = currentMap()) {
        if (auto* p = player.Get()) p->OnStart(map->startPos());
    } else {
        // The tap to play refuses to start without a map (OnStartGame).
        engine::Log::Error("GameManager.Init: no map was loaded for level " +
                           std::to_string(services().user().level()));
    }

    SetState(GameState::Start);
    if (IsShowEndGameShop()) {
        // Value 3 is the spin, so when that cannot open the rotation goes back to 0.
        if (randShop() == 3 && !services().popups().CanOpenEndGameSpin()) SetRandShop(0);
        SpawnEndGameShopAnim();
    }
    OnCheckDailyGift();
    OnCheckDailyMission();
    isInit_ = true;
}

void GameManager::SpawnEndGameShopAnim() {
    const engine::GameObject* prefab = endGameShopAnimPrefab.Get();
    IMapSeam* map = currentMap();
    if (!prefab || !map) {
        engine::Log::Warning("GameManager.Init: no end-of-level shop animation to place");
        return;
    }
    engine::GameObject& anim = engine::GameObject::Instantiate(*prefab);
    anim.transform().SetPosition(map->endPos() - kShopAnimBelowEnd);
    anim.transform().SetRotation(0.0f);
    anim.SetActive(true);
    endGameShopAnim = &anim;
}

void GameManager::Update() {
    if (!isInit_) return;
    InputManager* input = inputManager.Get();
    if (input) input->OnUpdate();

    // The flag is set before BeginState so that a state change made inside it clears the flag
    // again and begins on the next Update. The else also means that the frame which begins Start
    // ignores a press.
    if (!changeState_) {
        changeState_ = true;
        BeginState(state_);
    } else if (state_ == GameState::Start && input && input->press) {
        OnStartGame();
    }

    if (state_ != GameState::Pause) RunUpdateList();
}

void GameManager::RunUpdateList() {
    // The length is read again before every call: an entry appended during the pass runs in it.
    bool sawDead = false;
    // An index stays usable when an entry added during the call reallocates the vector; an
    // iterator would not.
    for (size_t i = 0; i < updateList_.size(); ++i) {
        if (UpdateMonoBeha* update = updateList_[i].Get())
            update->OnUpdate();
        else
            sawDead = true;
    }
    // Dead entries go only after the pass, so no index shifts under the loop.
    if (sawDead) std::erase_if(updateList_, [](const auto& h) { return !h; });
}

void GameManager::ChangeState(GameState state) {
    // A loss requested without a cause still goes through Lose, which overwrites lossCause_ with
    // None.
    if (state == GameState::Lose) {
        Lose(LossCause::None);
        return;
    }
    if (state == state_) return;
    // A bullet still flying after a win, a boss dying after the player, a dead player's map reaching
    // its end: none of them may turn the outcome around.
    if ((state == GameState::Win || state == GameState::Lose) && state_ != GameState::Running) return;
    // Only a run pauses: a pause from the menu or an end screen would leave nothing to resume to.
    if (state == GameState::Pause && state_ != GameState::Running) return;
    SetState(state);
}

// The first loss stands: once it has left Running, a second hit in the same frame changes neither
// state nor cause.
void GameManager::Lose(LossCause cause) {
    if (state_ != GameState::Running) return;
    lossCause_ = cause;
    SetState(GameState::Lose);
}

// Two changes between updates leave only the later one to begin, with the one before it in
// lastState_. BeginState uses that to tell resuming from starting: after Running, Pause, Running,
// lastState_ is Pause.
void GameManager::SetState(GameState state) {
    if (state == state_) return;
    lastState_ = state_;
    state_ = state;
    changeState_ = false;
}

void GameManager::BeginState(GameState state) {
    IHud* h = hud();
    InputManager* input = inputManager.Get();
    switch (state) {
        case GameState::Menu:
            break;
        case GameState::Start:
            if (lastState_ == GameState::Pause) {
                if (input) input->timeScale().Resume();
                break;
            }
            if (auto* p = player.Get()) p->OnIdle();
            services().audio().PlayMusic(MenuMusic(gameMode()));
            if (h) h->SetTapToPlayActive(true);
            break;
        case GameState::Running:
            if (lastState_ == GameState::Pause) {
                if (input) input->timeScale().Resume();
                break;
            }
            if (rebornCount <= 0 && h) h->MenuHide();
            // The order here is the order of the calls in each pass: map, player, camera. If a run
            // begins again in the same scene, UpdateList finds them listed and adds nothing.
            UpdateList(AsUpdate(mapManager));
            UpdateList(AsUpdate(player));
            UpdateList(AsUpdate(cameraManager));
            if (auto* p = player.Get()) p->OnRun();
            if (h) h->OnUpdateLevelProgress();
            break;
        case GameState::Pause:
            if (input) input->timeScale().Pause();
            break;
        case GameState::Win:
            StartCoroutine(IEWin());
            break;
        case GameState::Lose:
            LoseSequence();
            break;
    }
}

// Joins at once, so a call made during a pass runs the object in that same pass; AddUpdateList
// waits for the end of the frame instead.
void GameManager::UpdateList(UpdateMonoBeha* update) {
    if (!update) return;
    CheckSameScene(*update);
    if (std::any_of(updateList_.begin(), updateList_.end(), [&](const auto& h) { return h.Is(update); }))
        return;
    updateList_.emplace_back(update);
}

void GameManager::AddUpdateList(UpdateMonoBeha* update) {
    if (!update) return;
    CheckSameScene(*update);
    StartCoroutine(IEAddUpdateList(update));
}

void GameManager::CheckSameScene(const SceneComponent& update) const {
    SLOWSHOT_ASSERT(!update.hasScene() || !hasScene() || update.sceneRef() == sceneRef(),
                    "an object of another scene joined the update list: it would outlive its scene's "
                    "parts; build it in this scene (GiveScene) or let its own game manager drive it");
}

void GameManager::RemoveAtUpdateList(UpdateMonoBeha* update) {
    if (update) StartCoroutine(IERemoveAtUpdateList(update));
}

// Taking a handle matters: the object may be destroyed before the frame ends, and the handle then
// reads empty where a raw pointer would dangle.
engine::Routine GameManager::IEAddUpdateList(engine::Handle<UpdateMonoBeha> update) {
    co_await engine::EndOfFrame{};
    if (update) updateList_.push_back(update);
}

engine::Routine GameManager::IERemoveAtUpdateList(engine::Handle<UpdateMonoBeha> update) {
    co_await engine::EndOfFrame{};
    UpdateMonoBeha* target = update.Get();
    if (!target) co_return;  // gone already: the pass skips and drops dead entries
    auto it =
        std::find_if(updateList_.begin(), updateList_.end(), [&](const auto& h) { return h.Is(target); });
    // Drops the first match only; an object added twice through AddUpdateList keeps its second
    // entry.
    if (it != updateList_.end()) updateList_.erase(it);
}

void GameManager::RegisterRebornable(engine::Handle<IRebornable> rebornable) {
    if (!rebornable) return;
    if (std::find(listRebornable.begin(), listRebornable.end(), rebornable) != listRebornable.end()) return;
    listRebornable.push_back(std::move(rebornable));
}

void GameManager::SetKilledEnemyCount(int count) {
    killedEnemyCount_ = count;
    // Zero is left out because with an EnemyCount of 0 a reset to 0 would otherwise count as
    // finished. With 5 enemies, a count of 4 does nothing and 5 shows all progress.
    if (count != 0 && count >= EnemyCount) {
        engine::Log::Info("finish kill enemy-------------- ");
        if (IHud* h = hud()) h->OnShowAllProgress();
    }
}

void GameManager::SetEnemyScreenCount(int count) {
    if (count > 0) {
        enemyScreenCount_ = count;
        return;
    }
    enemyScreenCount_ = 0;
    if (auto* p = player.Get()) p->ClearEnemy();
}

int GameManager::randShop() { return engine::Preferences::Store().GetInt(kRandShopKey, 0); }

void GameManager::SetRandShop(int value) {
    // Kept in 0..3 for negative values too, so the rotation never picks an unknown panel.
    engine::Preferences::Store().SetInt(kRandShopKey, ((value % 4) + 4) % 4);
}

bool GameManager::IsShowEndGameShop() const {
    const IMapSeam* map = currentMap();
    if (!map || map->isBossMap()) return false;
    const int level = services().user().level();
    if (level < 6) return false;
    const int every = services().config().ShowShopEndGameLevels();
    if (every <= 0) return false;  // 0 and below switch the shop off
    // A setting of 10 gives levels 11, 21, 31; 5 starts at level 6. A setting of 1 shows no shop,
    // since the remainder is then 0.
    return level % every == 1;
}

bool GameManager::IsCanRevive() const {
    const IMapSeam* map = currentMap();
    const bool allowed =
        services().user().GetCheckPoint() > 0 || (map && map->isBossMap()) || services().user().level() == 2;
    return allowed && rebornCount < services().config().getRebornCount();
}

void GameManager::OnApplicationPause(bool paused) {
    // Acts on the return to the app, not on leaving it, and only during a run.
    if (paused || state_ != GameState::Running) return;
    PauseIntoPauseScreen(InterfaceHandle<IGameManager>(*this), services().popups());
}

void GameManager::Reload() {
    if (auto* camera = cameraManager.Get()) camera->RemoveAllCameraTargets();
    if (BaseScene* controller = gameScene.Get()) {
        controller->OnNextScene(SceneName::SampleScene);
    } else {
        engine::Log::Warning(
            "GameManager.Reload: no game scene controller, loading without the loading screen");
        engine::Engine::Get().LoadScene(ToString(SceneName::SampleScene));
    }
}

std::string_view GameManager::MenuMusic(GameMode mode) {
    return mode == GameMode::Head_Shot ? musics::MenuHeadShot : musics::Menu;
}

GameMode GameManager::gameMode() const { return services().profile().gameMode(); }

float GameManager::lastTimeScale() const {
    const InputManager* input = inputManager.Get();
    return input ? input->timeScale().pausedScale() : 1.0f;
}

// Null both without a map manager and without a loaded map, so callers test just the one pointer.
IMapSeam* GameManager::currentMap() const {
    IMapManagerSeam* maps = mapManager.Get();
    return maps ? maps->current() : nullptr;
}

}  // namespace slowshot
