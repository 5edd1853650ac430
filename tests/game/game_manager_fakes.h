/*
 * Surrounds a real game manager, game scene and input manager with fakes for the map, player,
 * camera and other services. Most fakes write their calls to one shared log, so tests can check
 * the order of steps across objects, and public fields serve as knobs and records. A test sets the
 * knobs, calls Build, then moves the game on with StartRun or Reach, which step frames and script
 * taps. Fresh replaces the engine between table cases, after which Build must run again.
 */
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
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace gm_test {

using slowshot::GameManager;
using State = slowshot::GameManager::GameState;

using testing_support::CallLog;

/// An update-list entry that records its calls.
class Ticker : public slowshot::UpdateMonoBeha {
public:
    // The callback comes last, so it sees this tick already counted and logged. Both the log and
    // the callback may be unset.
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
    // Any bone but "root" gives an empty result; "root" gives the position of the object itself.
    std::optional<engine::Vec3> FindBoneWorldPosition(std::string_view bone) const override {
        if (bone != "root") return std::nullopt;
        return transform().position();
    }
};

// Not a scene object, so it outlives the engine and keeps its values from one Build to the next.
// Its log is used without a null check and is set by Build.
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
    // The flag changes just the log entry; the position returned is the same either way.
    engine::Vec3 GetCheckPointPos(bool move) override {
        log->Add(move ? "map GetCheckPointPos move" : "map GetCheckPointPos");
        return checkpoint;
    }
};

class FakeMapManager : public Ticker, public slowshot::IMapManagerSeam {
public:
    void Init() override { log->Add("map manager Init"); }
    int levelCount() const override { return levels; }
    // Null when the scene was built with withMap false, which lets tests cover a game without a
    // map.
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
    // The position is stored before the callback, so the callback can already read it.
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
    // Counted but not logged, so tests look at moves rather than at the log.
    void SetCameraPosition(engine::Vec3 p) override {
        position = p;
        ++moves;
    }
    // The zoom does not end by itself: the callback is kept for the test to call as onZoomed, and
    // a second zoom replaces it. The numbers are logged with six decimals, so a size of 5 reads
    // "5.000000".
    void ZoomTo(float size, float seconds, std::function<void()> done) override {
        log->Add("camera ZoomTo " + std::to_string(size) + " " + std::to_string(seconds));
        onZoomed = std::move(done);
    }
    // Just the destination is recorded; position stays as it was, so code that waits for the
    // camera to arrive needs the test to move it.
    void MoveCameraTo(engine::Vec3 p, float) override {
        log->Add("camera MoveCameraTo");
        movedTo = p;
    }
    engine::Vec3 position{0, 0, -10};
    engine::Vec3 movedTo;
    int moves = 0;
    std::function<void()> onZoomed;
};

/// A game scene with fakes around a real game manager and input manager. Set the knobs, then Build().
class GameManagerTest : public testing_support::EngineTest {
protected:
    GameManagerTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SampleScene;
        // The engine is given a pointer to a member of this fixture, so it must not outlive it.
        engine->SetPlatformEvents(&events);
    }
    ~GameManagerTest() override {
        // The engine belongs to the base class and would otherwise be destroyed after this class's
        // members, while its objects still point to the log, the map and the events.
        engine = nullptr;
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
        engine::Preferences::Install(nullptr);
    }

    template <class T>
    T& Make(const std::string& name) {
        // T needs a log field. It is filled after AddComponent, so anything the component does
        // while being added cannot use it.
        T& t = engine::GameObject::Create(name).AddComponent<T>();
        t.log = &log;
        return t;
    }

    /// Builds the scene; the game manager wakes (and runs Init) last. `beforeWake` may add wiring.
    GameManager& Build(const std::function<void(GameManager&)>& beforeWake = {}) {
        // The pointers set here refer to objects of the current engine and hold until Fresh or the
        // end of the test.
        controller = &engine::GameObject::Create("GameScene").AddComponent<slowshot::GameScene>();
        controller->SetScene(scene);
        maps = &Make<FakeMapManager>("MapManager");
        map.log = &log;
        maps->map = withMap ? &map : nullptr;
        player = &Make<FakePlayer>("Player");
        camera = &Make<FakeCamera>("Camera");
        input = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
        input->SetScene(scene);
        scene->input = input;
        auto& object = engine::GameObject::Create("GameManager");
        // The object stays inactive until its wiring is complete. Activating it wakes the manager,
        // whose Init uses the map manager, player and camera assigned below, so beforeWake is the
        // last chance to change them.
        object.SetActive(false);
        gm = &object.AddComponent<GameManager>();
        gm->SetScene(scene);
        scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(*gm);
        gm->inputManager = input;
        gm->gameScene = controller;
        gm->mapManager = slowshot::InterfaceHandle<slowshot::IMapManagerSeam>(*maps);
        gm->player = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(*player);
        gm->cameraManager = slowshot::InterfaceHandle<slowshot::ICameraManagerSeam>(*camera);
        if (beforeWake) beforeWake(*gm);
        object.SetActive(true);
        return *gm;
    }

    /// A tap in the next frame, then that frame.
    void TapAndStep() {
        // Step then runs the very frame for which the tap is scripted.
        events.TapAtCentre(engine::Time::frameCount() + 1);
        Step();
    }

    /// From a fresh Build to a running game whose begin action has run: frame 1 begins Start,
    /// frame 2 taps to play, frame 3 begins Running.
    void StartRun() {
        Step();
        TapAndStep();
        Step();
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(gm->State(), State::Running);
    }

    /// A new engine and an empty log, for the next case of a table (Build again afterwards).
    void Fresh() {
        // Clears the log, the opened popups and the scripted events; the map, withMap and the
        // other service values keep what the last case set.
        log.lines.clear();
        services.opened.clear();
        // The old engine goes before the new one is made, so the two do not exist at the same
        // time.
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        events = engine::ScriptedEvents{};
        // The new engine knows nothing of the events object, so it is registered again.
        engine->SetPlatformEvents(&events);
    }

    /// Drives a fresh Build to `state` with its begin action run.
    void Reach(State state) {
        // Start needs one frame and no tap. Every other state goes through a running game first,
        // then gets one more frame for its begin action.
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
    // Declared before the fakes, which take its address; the references below in turn need the
    // fakes to be constructed first.
    CallLog log;
    testing_support::TestScene fakes{&log};
    testing_support::FakeServices& services = fakes.services;
    testing_support::FakeHud* hud = &fakes.hud;
    const std::shared_ptr<slowshot::SceneContext>& scene = fakes.scene;
    engine::ScriptedEvents events;
    FakeMap map;
    bool withMap = true;
    slowshot::GameScene* controller = nullptr;
    FakeMapManager* maps = nullptr;
    FakePlayer* player = nullptr;
    FakeCamera* camera = nullptr;
    slowshot::InputManager* input = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace gm_test
