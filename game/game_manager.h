#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/game_manager_seams.h"
#include "common/game_mode.h"
#include "common/game_state.h"
#include "common/i_game_manager.h"
#include "common/i_rebornable.h"
#include "common/input_manager.h"
#include "common/interface_handle.h"
#include "common/scene_component.h"
#include "common/update_mono_beha.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/animation_curve.h"

namespace slowshot {

class BaseScene;
class IHud;

/// Owns one attempt at one level: sets the level up when the game scene is created, holds the game
/// state, runs each new state's begin action once (in the frame after the change), drives every
/// registered gameplay object once per frame through the update list, and runs the win, lose and
/// revive sequences.
///
/// @warning Init runs from Awake: set the scene and the scene references (inputManager,
/// cameraManager, mapManager, player, gameScene, the shop objects) while the object is still
/// inactive, then activate it.
class GameManager : public SceneComponent, public IGameManager {
public:
    using GameState = slowshot::GameState;

    /// Attaches the popup layer to this scene's camera, then Init.
    void Awake() override;
    /// The frame step: input, the state step, then the update list unless paused.
    void Update() override;
    /// Coming back from the background while running pauses and opens the pause screen.
    void OnApplicationPause(bool paused) override;

    /// Sets the level up: mode, time scale, counters, input, camera, player, map, state Start,
    /// the end-of-level shop animation, the daily checks.
    void Init();

    /// Enters `state`; its begin action runs in the next frame step. A change to the current state
    /// is ignored, and Win and Lose are entered only from Running.
    void ChangeState(GameState state) override;
    /// Enters Lose for `cause`, from Running only; ChangeState(Lose) is a loss without a cause.
    void Lose(LossCause cause) override;
    LossCause lossCause() const override { return lossCause_; }

    /// Appends `update` at once, unless the list holds it already.
    void UpdateList(UpdateMonoBeha* update) override;
    /// Appends `update` at the end of this frame, without a presence check.
    void AddUpdateList(UpdateMonoBeha* update) override;
    /// Removes the first occurrence of `update` at the end of this frame.
    void RemoveAtUpdateList(UpdateMonoBeha* update) override;

    /// Registers an object restored by revives, once.
    void RegisterRebornable(engine::Handle<IRebornable> rebornable) override;
    template <class T>
    void RegisterRebornable(T& object) {
        RegisterRebornable(InterfaceHandle<IRebornable>(object));
    }

    /// Starts the run (the tap to play), when the HUD is ready and the level exists.
    void OnStartGame();
    /// The player accepted a revive: restores the level behind the player and flies it back.
    void OnRevive();
    /// Loads the game scene again behind the loading screen.
    void Reload() override;

    /// Whether this level ends with an end-of-level shop.
    bool IsShowEndGameShop() const;
    /// Whether the lost level offers a revive.
    bool IsCanRevive() const;

    /// Daily-gift day rollover, when the feature is open and the day's timer has run out.
    void OnCheckDailyGift();
    /// Daily-mission rollover, when the day's timer has run out.
    void OnCheckDailyMission();

    GameState State() const override { return state_; }
    bool isInit() const { return isInit_; }
    GameState lastState() const { return lastState_; }
    /// The time scale saved when Pause began.
    float lastTimeScale() const;
    const std::vector<engine::Handle<UpdateMonoBeha>>& updateList() const { return updateList_; }

    void CountEnemy() override { ++EnemyCount; }
    int killedEnemyCount() const override { return killedEnemyCount_; }
    /// Stores the count; once every enemy of the level is killed the HUD lights all checkpoints.
    void SetKilledEnemyCount(int count) override;
    int enemyScreenCount() const override { return enemyScreenCount_; }
    /// Stores the count; 0 or less stores 0 and ends the player's aiming.
    void SetEnemyScreenCount(int count) override;
    int RebornCount() const override { return rebornCount; }
    const engine::AnimationCurve& RopeDropCurve() const override { return animCurveRopeDrop; }
    const engine::AnimationCurve& RopePullCurve() const override { return animCurveRopePull; }

    /// The persisted shop rotation, 0..3 (preference "randShop").
    static int randShop();
    /// Stores `value` modulo 4.
    static void SetRandShop(int value);

    // Scene references.
    engine::Handle<InputManager> inputManager;
    engine::Handle<ICameraManagerSeam> cameraManager;
    engine::Handle<IMapManagerSeam> mapManager;
    engine::Handle<IPlayerSeam> player;
    /// The scene's controller, which loads the next attempt behind the loading screen.
    engine::Handle<BaseScene> gameScene;
    /// Template of the end-of-level shop animation, and its instance when this level ends with one.
    engine::Handle<engine::GameObject> endGameShopAnimPrefab;
    engine::Handle<engine::GameObject> endGameShopAnim;
    engine::Handle<engine::GameObject> objBestPrizeShop;
    engine::Handle<engine::GameObject> objWeaponShop;
    engine::Handle<engine::GameObject> objSpinShop;

    /// Objects restored by a revive, in registration order.
    std::vector<engine::Handle<IRebornable>> listRebornable;
    /// Enemies of the level; each enemy adds itself when it starts.
    int EnemyCount = 0;
    /// New-outfit progress before this level's win added to it.
    int lastProgressOutfit = 0;
    /// Real seconds since start-up when the run last started.
    double time_ingame = 0.0;
    /// Revives used in this attempt.
    int rebornCount = 0;

    /// Eases of the rope enemies (progress 0..1 over the tween's time): the body drops in on its
    /// rope and settles with a small bounce; the rope pulls up slowly, then fast.
    engine::AnimationCurve animCurveRopeDrop{
        {0.0f, 0.0f, 0.0f, 2.4f}, {0.65f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    engine::AnimationCurve animCurveRopePull{
        {0.0f, 0.0f, 0.0f, -0.3f}, {0.35f, -0.04f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.6f, 0.0f}};

    /// How long the win camera flies to a dead boss, seconds of fixed steps.
    static constexpr float kBossFlightSeconds = 3.0f;
    static constexpr float kBossFlightSmoothTime = 0.3f;
    static constexpr float kShopZoomSize = 6.0f;

private:
    /// Update-list entries belong to this scene.
    void CheckSameScene(const SceneComponent& update) const;
    /// The state assignment itself (Init and OnStartGame use it directly).
    void SetState(GameState state);
    void BeginState(GameState state);
    void RunUpdateList();
    void LoseSequence();
    void SpawnEndGameShopAnim();
    void OnEndGameShopOpened();
    GameMode gameMode() const;
    static std::string_view MenuMusic(GameMode mode);
    IMapSeam* currentMap() const;
    engine::Routine IEWin();
    engine::Routine IEAddUpdateList(engine::Handle<UpdateMonoBeha> update);
    engine::Routine IERemoveAtUpdateList(engine::Handle<UpdateMonoBeha> update);
    engine::Routine IEFlyCameraToBoss();

    GameState state_ = GameState::Menu;
    GameState lastState_ = GameState::Menu;
    bool isInit_ = false;
    bool changeState_ = true;
    int killedEnemyCount_ = 0;
    int enemyScreenCount_ = 0;
    LossCause lossCause_ = LossCause::None;
    std::vector<engine::Handle<UpdateMonoBeha>> updateList_;
};

}  // namespace slowshot
