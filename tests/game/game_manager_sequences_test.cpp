/*
 * Plays whole stretches of a level through the game manager: the tap that starts a run, losing,
 * winning with or without a boss or shop, reviving and reloading. A test sets up the fakes, builds
 * the level, requests a state and steps frames, since a state's work is done in a frame step after
 * the request. Results are read from a shared text log, the recorded analytics events and the list
 * of objects the manager updates. Popups, camera and shop animation do not finish by themselves
 * here, so tests call their stored callbacks in the order the game would.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game_manager_fakes.h"

namespace gm_test {
namespace {

TEST_F(GameManagerTest, StartGameMusicAndPlayEvent) {
    struct Case {
        const char* name;
        slowshot::GameMode mode;
        bool boss;
        const char* music;
        const char* event;
    };
    const Case cases[] = {
        {"normal", slowshot::GameMode::Normal, false, "music Nhac_Nen", "event xplay_level_3"},
        {"head shot", slowshot::GameMode::Head_Shot, false, "music Nhac_Nen_HeadShot",
         "event xplay_hshot_level_3"},
        {"boss map", slowshot::GameMode::Normal, true, "music Nhac_Boss", "event xplay_level_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        services.mode = c.mode;
        map.bossMap = c.boss;
        Build();
        // Lets the begin frame of Start pass first, because a tap in that frame does not start the
        // run.
        Step(2);
        const double before = engine::Time::realtimeSinceStartup();
        TapAndStep();
        EXPECT_EQ(gm->State(), State::Running);
        EXPECT_TRUE(log.Has(c.music));
        EXPECT_EQ(log.Count(c.event), 1);
        EXPECT_TRUE(log.Has("hud tap prompt off"));
        // The stamp is later than a clock read taken just before the tap, so time_ingame is set
        // when the run starts, not when the level is built.
        EXPECT_GT(gm->time_ingame, before);
    }
}

TEST_F(GameManagerTest, StartGameRefusals) {
    struct Case {
        const char* name;
        int levels;
        bool withMap;
        bool comingSoon;
    };
    // The player is on level 3 here. 3 > 2 opens the coming-soon popup, while 3 > 3 is false, so
    // the last existing level can still be played.
    const Case cases[] = {{"level above the level count", 2, true, true},
                          {"level equal to the level count starts", 3, true, false},
                          {"no map loaded", 30, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        withMap = c.withMap;
        // Opened before Build, so the "no map" message is caught whether it is logged during
        // set-up or at the tap.
        engine::ScopedLogCapture capture;
        Build();
        maps->levels = c.levels;
        Step();
        TapAndStep();
        const bool starts = c.withMap && !c.comingSoon;
        EXPECT_EQ(gm->State(), starts ? State::Running : State::Start);
        EXPECT_EQ(log.Has("open PopupComingSoon"), c.comingSoon);
        EXPECT_EQ(capture.Contains("no map"), !c.withMap);
    }
    withMap = true;
}

TEST_F(GameManagerTest, LoseSequence) {
    struct Case {
        const char* name;
        int checkpoint, total, savedCheckpoint;
        float fraction;
        const char* popup;
    };
    const Case cases[] = {
        {"half way, revive offered", 2, 4, 2, 0.5f, "open PopupReborn"},
        {"one of three is a real fraction", 1, 3, 1, 1.0f / 3.0f, "open PopupReborn"},
        {"before the first checkpoint: lose screen", 0, 3, 0, 0.0f, "open PopupGameLose"},
        {"a map without checkpoints counts as none", 0, 0, 0, 0.0f, "open PopupGameLose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The winrate event is expected exactly once per row, so events of the previous row must
        // not be counted.
        services.events.clear();
        services.failedCount = 4;
        services.savedCheckpoint = c.savedCheckpoint;
        Build();
        maps->checkpoint = c.checkpoint;
        maps->total = c.total;
        StartRun();
        Step(10);
        engine::ScopedLogCapture capture;
        gm->ChangeState(State::Lose);
        // Read after the request but before the step. The begin frame of Lose still ticks the map
        // once, and the second step must add nothing, which gives mapTicks + 1.
        const int mapTicks = maps->ticks;
        Step();
        EXPECT_TRUE(capture.Contains("---------------> Lose"));
        EXPECT_TRUE(capture.Contains("Time 0.1875"));  // 12 frames of 1/64 s since the tap
        EXPECT_LT(log.IndexOf("map manager UpdateLevelStatistic"), log.IndexOf("event winrate"));
        ASSERT_EQ(services.EventCount("winrate"), 1);
        EXPECT_EQ(services.LastParameter("winrate", "status"), "Failed");
        EXPECT_EQ(services.LastParameter("winrate", "checkpoint"), std::to_string(c.checkpoint));
        EXPECT_EQ(services.LastParameter("winrate", "firstWinCount"), "4");
        // One checkpoint of three must arrive as about 0.333, where integer division would send 0.
        // A total of 0 must arrive as 0, where 0 / 0 in floats would be NaN.
        EXPECT_FLOAT_EQ(std::stof(services.LastParameter("winrate", "percent_complete")), c.fraction);
        EXPECT_EQ(services.LastParameter("winrate", "time_ingame"), "0");
        EXPECT_TRUE(log.Has("hud OnDisableLevelProgress"));
        EXPECT_TRUE(log.Has("hud caption off"));
        EXPECT_TRUE(log.Has("player Over"));
        EXPECT_TRUE(log.Has(c.popup));
        const bool revive = std::string(c.popup) == "open PopupReborn";
        // The revive is counted as soon as its popup is offered: nobody has accepted it yet and
        // the count is already 1.
        EXPECT_EQ(gm->rebornCount, revive ? 1 : 0);
        Step();
        EXPECT_EQ(maps->ticks, mapTicks + 1);  // the map stops carrying the player from the next frame
        // A run updates the map manager, the player and the camera. Without the map manager two
        // entries are left.
        EXPECT_EQ(gm->updateList().size(), 2u);
        if (!revive) {
            // The test acts as the popup here: its open callback shows the top bar and closing it
            // hides the bar again.
            services.opened["PopupGameLose"].onOpen();
            services.Close("PopupGameLose");
            EXPECT_LT(log.IndexOf("hud TopShow"), log.IndexOf("hud TopHide"));
        }
    }
}

TEST_F(GameManagerTest, WinOnAnOrdinaryLevel) {
    struct Case {
        const char* name;
        slowshot::GameMode mode;
        std::optional<int> failed;
        int progressAfter;
    };
    // From 40, a normal win adds 10 to the outfit progress and a head shot win adds 5. A missing
    // fail record is reported as 0 failures.
    const Case cases[] = {{"normal, no record", slowshot::GameMode::Normal, std::nullopt, 50},
                          {"head shot, failed twice", slowshot::GameMode::Head_Shot, 2, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        services.events.clear();
        services.outfitProgress = 40;
        services.mode = c.mode;
        services.failedCount = c.failed;
        Build();
        maps->checkpoint = 3;
        StartRun();
        // Pretends that a popup is still open at the moment of the win, so that the win has one to
        // close before it shows the progress.
        services.popupShowing = true;
        engine::ScopedLogCapture capture;
        gm->ChangeState(State::Win);
        Step();
        EXPECT_TRUE(capture.Contains("---------------> Win"));
        EXPECT_LT(log.IndexOf("popups CloseCurrentPopup"), log.IndexOf("hud OnShowAllProgress"));
        EXPECT_LT(log.IndexOf("player OnIdle"), log.IndexOf("player Over"));
        EXPECT_LT(log.IndexOf("event level_up"), log.IndexOf("event winrate"));
        ASSERT_EQ(services.EventCount("winrate"), 1);
        EXPECT_EQ(services.LastParameter("winrate", "status"), "Completed");
        EXPECT_EQ(services.LastParameter("winrate", "checkpoint"), "3");
        EXPECT_EQ(services.LastParameter("winrate", "firstWinCount"), std::to_string(c.failed.value_or(0)));
        EXPECT_EQ(services.LastParameter("winrate", "percent_complete"), "1");
        EXPECT_EQ(services.LastParameter("winrate", "gameMode"),
                  c.mode == slowshot::GameMode::Normal ? "Normal" : "Head_Shot");
        // Keeps the progress from before the win, while the service already holds the raised
        // value.
        EXPECT_EQ(gm->lastProgressOutfit, 40);
        EXPECT_EQ(services.outfitProgress, c.progressAfter);
        EXPECT_TRUE(log.Has("open PopupGameWin"));
        EXPECT_TRUE(log.Has("hud TopShow"));
        EXPECT_FALSE(log.Has("hud TopHide"));
        services.Close("PopupGameWin");
        EXPECT_TRUE(log.Has("hud TopHide"));
    }
}

TEST_F(GameManagerTest, BossWinCameraFlightTakesTheSameFramesAtAnySlowMotion) {
    struct Case {
        const char* name;
        float showTimeScale, fixedStep;
        int frames;
    };
    // The flight lasts 3 seconds counted in fixed steps, one per frame: 3 / 0.02 = 150 and 3 /
    // 0.025 = 120. The time scale plays no part, so slow motion must not change the count.
    const Case cases[] = {{"0.2 slow motion", 0.2f, 0.02f, 150},
                          {"0.4 slow motion", 0.4f, 0.02f, 150},
                          {"no slow motion", 1.0f, 0.02f, 150},
                          {"0.025 s fixed step", 0.2f, 0.025f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        engine::Time::SetFixedDeltaTime(c.fixedStep);
        services.showTimeScale = c.showTimeScale;
        map.bossMap = true;
        Build();
        auto& boss = Make<FakeBoss>("Boss");
        boss.transform().SetPosition(engine::Vec3{30, 5, 0});
        map.bossObject = &boss;
        input->smoothTimeScale = 0.1f;
        maps->chapter = 4;
        StartRun();
        gm->ChangeState(State::Win);
        // The begin action of Start has already logged "player OnIdle". Left in the log, it would
        // end the loop below before its first step.
        log.lines.clear();
        Step();  // the begin frame starts the flight
        EXPECT_TRUE(log.Has("camera StopFollowing"));
        EXPECT_EQ(input->targetTimeScale(), c.showTimeScale);
        EXPECT_EQ(services.askedChapter, 4);
        int frames = 0;
        // The flight ends when the player goes idle. The limit of 1000 makes a flight that never
        // ends fail the count below instead of hanging the test.
        while (!log.Has("player OnIdle") && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // One camera move per counted frame, so the begin frame itself moves nothing.
        EXPECT_EQ(camera->moves, c.frames);
        EXPECT_EQ(input->targetTimeScale(), 1.0f);
        EXPECT_EQ(camera->position.z, -10.0f);
        EXPECT_GT(camera->position.x, 1.0f);  // on its way to the boss's root bone
        EXPECT_GT(camera->position.y, 0.1f);
        EXPECT_LT(camera->position.x, 30.0f);
        // The map is shared by the rows, so it must not keep a pointer to this row's boss when the
        // next level is built.
        map.bossObject = nullptr;
        map.bossMap = false;
    }
}

// The shop animation's stand-in: remembers its callbacks.
class FakeShopAnim : public engine::Component, public slowshot::IEndGameShopAnimSeam {
public:
    SLOWSHOT_CLONEABLE(FakeShopAnim)
    void Init() override { ++inits; }
    void SetOnOpened(std::function<void()> f) override { onOpened = std::move(f); }
    void SetOnCompleteAction(std::function<void()> f) override { onComplete = std::move(f); }
    int inits = 0;
    std::function<void()> onOpened, onComplete;
};

// Fixture for levels that end with the shop. BuildShopLevel stores the rotation and hands the
// manager a template and three panels, and Anim finds the fake on the object the manager spawned.
class EndGameShopTest : public GameManagerTest {
protected:
    // Level 11 with the default rotation every 10 levels ends with the shop.
    void BuildShopLevel(int rotation) {
        services.userLevel = 11;
        GameManager::SetRandShop(rotation);
        auto& prefab = engine::GameObject::Create("ShopAnimTemplate");
        prefab.AddComponent<FakeShopAnim>();
        // Template and panels start switched off, so whatever is active later was switched on by
        // the manager.
        prefab.SetActive(false);
        for (auto* slot : {&weapon, &bestPrize, &spin}) {
            *slot = &engine::GameObject::Create("panel");
            (*slot)->SetActive(false);
        }
        // The fields are filled in through Build's callback because the shop object is already
        // placed when Build returns.
        Build([&](GameManager& g) {
            g.endGameShopAnimPrefab = &prefab;
            g.objWeaponShop = weapon;
            g.objBestPrizeShop = bestPrize;
            g.objSpinShop = spin;
        });
    }
    // Returns null when no shop object was spawned, so callers check it before use.
    FakeShopAnim* Anim() const {
        engine::GameObject* o = gm->endGameShopAnim.Get();
        return o ? o->GetComponent<FakeShopAnim>() : nullptr;
    }
    engine::GameObject* weapon = nullptr;
    engine::GameObject* bestPrize = nullptr;
    engine::GameObject* spin = nullptr;
};

TEST_F(EndGameShopTest, InitPlacesTheAnimationBelowTheMapEnd) {
    BuildShopLevel(0);
    ASSERT_NE(Anim(), nullptr);
    const engine::Vec3 at = gm->endGameShopAnim->transform().position();
    EXPECT_FLOAT_EQ(at.x, map.end.x);
    EXPECT_FLOAT_EQ(at.y, map.end.y - 0.8f);
    EXPECT_TRUE(gm->endGameShopAnim->activeSelf());
}

TEST_F(EndGameShopTest, NoShopLevelSpawnsNothing) {
    services.userLevel = 12;
    auto& prefab = engine::GameObject::Create("ShopAnimTemplate");
    prefab.AddComponent<FakeShopAnim>();
    // Level 12 leaves 12 % 10 = 2, so the template is offered but must not be used.
    Build([&](GameManager& g) { g.endGameShopAnimPrefab = &prefab; });
    EXPECT_FALSE(gm->endGameShopAnim);
}

TEST_F(EndGameShopTest, PanelFollowsTheRotation) {
    struct Case {
        const char* name;
        int rotation;
        bool spinCanOpen;
        int panel;  // 0 weapon, 1 best prize, 2 spin
        int next;
    };
    // Rotations 0 and 2 both open the weapon shop, and opening a panel stores the next number.
    // When spin has nothing to offer, the rotation falls back to 0, so 1 is stored next rather
    // than 3 + 1 wrapped to 0.
    const Case cases[] = {{"0: weapon shop", 0, true, 0, 1},
                          {"1: best prize", 1, true, 1, 2},
                          {"2: weapon shop", 2, true, 0, 3},
                          {"3: spin", 3, true, 2, 0},
                          {"3 with nothing to spin: back to the weapon shop", 3, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A new store drops the rotation saved by the previous row. It has to be in place before
        // BuildShopLevel writes this row's value.
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        services.spinCanOpen = c.spinCanOpen;
        BuildShopLevel(c.rotation);
        StartRun();
        gm->ChangeState(State::Win);
        Step();
        FakeShopAnim* anim = Anim();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->inits, 1);
        EXPECT_TRUE(log.Has("sound Pop_Random_Shop_Open"));
        EXPECT_TRUE(log.Has("camera ZoomTo 6.000000 1.000000"));
        // The win popup has to wait for the shop. It opens only after the zoom, opening and
        // completion callbacks, which the test fires below in that order.
        EXPECT_FALSE(log.Has("open PopupGameWin"));

        // Calling an empty std::function throws, so the test stops here with a clear failure if
        // the manager set no callback.
        ASSERT_TRUE(camera->onZoomed);
        camera->onZoomed();
        EXPECT_TRUE(log.Has("camera StopFollowing"));
        EXPECT_EQ(camera->movedTo, (engine::Vec3{map.end.x, camera->position.y, camera->position.z}));

        anim->onOpened();
        EXPECT_TRUE(log.Has("music Nhac_Menu"));
        EXPECT_EQ(weapon->activeSelf(), c.panel == 0);
        EXPECT_EQ(bestPrize->activeSelf(), c.panel == 1);
        EXPECT_EQ(spin->activeSelf(), c.panel == 2);
        EXPECT_EQ(GameManager::randShop(), c.next);

        anim->onComplete();
        EXPECT_TRUE(log.Has("open PopupGameWin"));
    }
}

// Starts each test on the open revive popup, after a run and a loss on level 2. A fatal failure in
// SetUp keeps the test body from running, so the tests can rely on that state.
class ReviveTest : public GameManagerTest {
protected:
    void SetUp() override {
        services.userLevel = 2;  // a revive is offered on level 2 even before a checkpoint
        Build();
        gm->RegisterRebornable(*player);
        player->onReborn = [this] { gm->ChangeState(State::Start); };  // lands at once
        StartRun();
        gm->ChangeState(State::Lose);
        Step();
        ASSERT_TRUE(log.Has("open PopupReborn"));
        ASSERT_EQ(gm->rebornCount, 1);
    }
};

TEST_F(ReviveTest, AfterARevivePlayResumesWithoutAPlayEventOrMenuHide) {
    // Both values are left slow on purpose, as if the player had died in slow motion. OnRevive
    // must set the target back to 1.
    engine::Time::SetTimeScale(0.3f);
    input->SetTargetTimeScale(0.2f);
    gm->OnRevive();
    EXPECT_TRUE(gm->updateList().empty());
    EXPECT_EQ(input->targetTimeScale(), 1.0f);
    EXPECT_LT(log.IndexOf("camera RemoveAllCameraTargets"), log.IndexOf("camera AddCameraTarget Player"));
    EXPECT_TRUE(log.Has("map GetCheckPointPos move"));
    EXPECT_EQ(player->rebornAt, map.checkpoint);
    EXPECT_EQ(gm->State(), State::Start);

    Step();
    EXPECT_EQ(log.Count("hud tap prompt on"), 2);
    Step(5);
    const double before = engine::Time::realtimeSinceStartup();
    TapAndStep();
    Step();
    EXPECT_EQ(gm->State(), State::Running);
    // Still 1 after the second run: the play event and the menu hiding belong to the first start
    // of a level. The player's OnRun does come again, so its count is 2.
    EXPECT_EQ(log.Count("event xplay_level_2"), 1);
    EXPECT_EQ(log.Count("hud MenuHide"), 1);
    EXPECT_EQ(log.Count("player OnRun"), 2);
    EXPECT_GT(gm->time_ingame, before);
    // The order matters as well as the content: map manager first, then player, then camera.
    ASSERT_EQ(gm->updateList().size(), 3u);
    EXPECT_TRUE(gm->updateList()[0].Is(maps));
    EXPECT_TRUE(gm->updateList()[1].Is(player));
    EXPECT_TRUE(gm->updateList()[2].Is(camera));

    // With one revive per level, the next death goes straight to the lose screen.
    gm->ChangeState(State::Lose);
    Step();
    EXPECT_TRUE(log.Has("open PopupGameLose"));
    EXPECT_EQ(gm->rebornCount, 1);
}

TEST_F(ReviveTest, BossMapRestartsFromTheMapStartWithTheBossUpdated) {
    // Set after the loss, so OnRevive is the first step that sees a boss map. It then resets the
    // map and uses its start instead of the checkpoint, and the boss is the one object updated
    // before the next run.
    map.bossMap = true;
    auto& boss = Make<FakeBoss>("Boss");
    map.bossObject = &boss;
    gm->OnRevive();
    EXPECT_TRUE(log.Has("map ResetMap"));
    EXPECT_EQ(player->rebornAt, map.start);
    ASSERT_EQ(gm->updateList().size(), 1u);
    EXPECT_TRUE(gm->updateList()[0].Is(&boss));
}

TEST_F(GameManagerTest, ReloadLoadsTheGameSceneAgain) {
    int builds = 0;
    // Before the arrow, "engine" is the fixture's member; before "::" it is the namespace, as the
    // language skips variables there. The scene is registered ahead of Reload, which loads it by
    // this name.
    engine->RegisterScene("SampleScene", [&](engine::Scene&) { ++builds; });
    Build();
    StartRun();
    // A handle can tell that its object is gone. The raw pointer gm must not be used once the new
    // scene is up.
    engine::Handle<GameManager> old(gm);
    gm->Reload();
    EXPECT_TRUE(log.Has("camera RemoveAllCameraTargets"));
    // Loading may take several frames, so the test steps until the scene is built and gives up
    // after 60.
    for (int i = 0; i < 60 && builds == 0; ++i) Step();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace gm_test
