// The game scene's menu and HUD: its layout, the menu buttons and their screens, the start-up
// reminders, the checkpoint pips, the tutorial hint and the boss bar.
#include "game/game_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/i_game_manager.h"
#include "common/input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fakes.h"

namespace {

using slowshot::GameScene;
using slowshot::GameState;
using slowshot::PopupID;

using FakeGame = testing_support::FakeGameManager;

class GameSceneTest : public testing_support::EngineTest {
protected:
    // lastSceneName is static and outlives a test, so it is set again for each one. The reminder
    // tests below change it to SplashScreen before Make().
    GameSceneTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SampleScene;
        t.scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(game);
        auto& inputObject = engine::GameObject::Create("InputManager");
        t.scene->input = &inputObject.AddComponent<slowshot::InputManager>();
    }

    /// The controller, made and started as the scene's assembly does.
    GameScene& Make() {
        auto& object = engine::GameObject::Create("GameScene");
        // The object stays inactive until the controller has its scene, so that nothing it does on
        // waking can run without one. The step then gives it its first frame.
        object.SetActive(false);
        GameScene& controller = object.AddComponent<GameScene>();
        controller.SetScene(t.scene);
        object.SetActive(true);
        Step();
        return controller;
    }

    bool Click(std::string_view name) { return engine::ui::UiSystem::Get().ClickByName(name); }

    engine::ScopedLogCapture logs;
    testing_support::CallLog log;
    // Holds a pointer to log, which must therefore be declared above it: members are built in
    // order and destroyed in reverse, so log outlives t.
    testing_support::TestScene t{&log};
    FakeGame game;
};

TEST_F(GameSceneTest, TheLayoutLoadsWithEveryPartTheControllerUses) {
    GameScene& scene = Make();
    ASSERT_NE(scene.canvas(), nullptr);
    // The load time differs from run to run, so that line is known by its prefix. Any other line
    // logged while loading fails the test and is shown in the failure.
    for (const std::string& line : logs.lines())
        if (line.rfind("TIME LOAD SCENE", 0) != 0) ADD_FAILURE() << line;
    for (const char* clip : {"MenuHide", "MenuShow", "TopShow", "TopHide", "BossFight"})
        EXPECT_TRUE(scene.canvas()->clips().Has(clip)) << clip;
    auto* caption = scene.canvas()->root().FindAs<engine::ui::Label>("txtLevel");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Level " + std::to_string(t.services.userLevel));
}

TEST_F(GameSceneTest, MenuButtonsOpenTheirScreensOrComingSoon) {
    // The screens that come with later work still show the coming-soon notice; this list says which.
    t.services.cannotOpen = {"PopupDailyMission", "PopupOutfit",      "PopupWeapon",
                             "PopupDailyGift",    "PopupLeaderBoard", "PopupShop"};
    struct Case {
        const char* button;
        const char* opens;
    };
    const Case cases[] = {
        {"btnMissions", "open PopupComingSoon"},    {"btnOutfits", "open PopupComingSoon"},
        {"btnWeapons", "open PopupComingSoon"},     {"btnDailyGift", "open PopupComingSoon"},
        {"btnLeaderBoard", "open PopupComingSoon"}, {"btnCoin", "open PopupComingSoon"},
        {"btnGem", "open PopupComingSoon"},         {"btnShop", "open PopupComingSoon"},
        {"btnSetting", "open PopupSetting"}};
    t.services.userLevel = 20;  // every feature open
    Make();
    Step(90);  // the fade-in is over
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Eight of the nine buttons expect the same line, so a line left by the previous button
        // would hide one that opened nothing.
        log.lines.clear();
        EXPECT_TRUE(Click(c.button));
        EXPECT_TRUE(log.Has(c.opens));
        // The services are not reset between buttons, so the click sounds add up. &c - cases is
        // the row's index: for btnWeapons it is 2, and the sound must have played 3 times. This
        // needs c to be a reference into the array, not a copy.
        EXPECT_EQ(t.services.Played("Button_Click"), static_cast<int>(&c - cases) + 1);
    }
}

TEST_F(GameSceneTest, ScreensThatExistOpenThemselvesTheBigOnesBehindTheLoadingIndicator) {
    // cannotOpen is left alone here, unlike in the test above, so the buttons reach their own
    // screens and not the coming-soon notice.
    t.services.userLevel = 20;
    Make();
    Step(90);
    Click("btnOutfits");
    EXPECT_TRUE(log.Has("open sync PopupOutfit"));
    Click("btnMissions");
    EXPECT_TRUE(log.Has("open PopupDailyMission"));
}

TEST_F(GameSceneTest, WhileRunningOnlySettingsAndPauseRespond) {
    GameScene& scene = Make();
    Step(90);
    game.state = GameState::Running;
    log.lines.clear();
    // The clicks go to the widgets themselves, not through UiSystem, so the test does not depend
    // on whether UiSystem would deliver them. What counts is that none of the five leaves a line
    // in the call log.
    for (const char* button : {"btnMissions", "btnOutfits", "btnWeapons", "btnDailyGift", "btnLeaderBoard"})
        scene.canvas()->root().FindAs<engine::ui::Button>(button)->Click();
    EXPECT_TRUE(log.lines.empty());
    scene.OnSetting();
    EXPECT_TRUE(log.Has("open PopupSetting"));
    scene.OnPause();
    // The controller knows the game only through the scene's handle, so the fake's state shows
    // that the pause went through the game manager.
    EXPECT_EQ(game.state, GameState::Pause);
    EXPECT_TRUE(log.Has("open PopupPause"));
}

TEST_F(GameSceneTest, FeatureButtonsStayLockedUntilTheirLevel) {
    // The shipped unlock levels: weapons and the daily gift at 2, outfits 3, missions 4, shop 5,
    // leaderboard 8; Head_Shot opens everything.
    struct Case {
        int level;
        slowshot::GameMode mode;
        const char* open;
        const char* locked;
    };
    // Each Normal row names one button that is open at its level and one that is not: at 7 the
    // shop (5) is open and the leaderboard (8) still locked. The Head_Shot row has nothing locked,
    // hence nullptr, and takes the button with the highest unlock level at level 1.
    const Case cases[] = {{1, slowshot::GameMode::Normal, "btnSetting", "btnWeapons"},
                          {2, slowshot::GameMode::Normal, "btnWeapons", "btnOutfits"},
                          {4, slowshot::GameMode::Normal, "btnMissions", "btnShop"},
                          {7, slowshot::GameMode::Normal, "btnShop", "btnLeaderBoard"},
                          {1, slowshot::GameMode::Head_Shot, "btnLeaderBoard", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.open);
        // Level and mode are set before Make(), so the controller already starts with them.
        t.services.userLevel = c.level;
        t.services.mode = c.mode;
        GameScene& scene = Make();
        // Ninety frames of 1/64 s are about 1.4 s, which takes the scene past its fade-in before
        // the click.
        Step(90);
        EXPECT_TRUE(Click(c.open));
        if (c.locked) {
            // A locked button must both refuse the click and show its objLocked child; either one
            // alone would mislead the player.
            EXPECT_FALSE(Click(c.locked));
            const engine::ui::Widget* lock =
                scene.canvas()->root().Find(std::string(c.locked) + "/objLocked");
            ASSERT_NE(lock, nullptr);
            EXPECT_TRUE(lock->active());
        }
        // An open button may lack an objLocked child, and then there is nothing to check. For the
        // locked button above, a missing child is a failure.
        if (const engine::ui::Widget* lock =
                scene.canvas()->root().Find(std::string(c.open) + "/objLocked")) {
            EXPECT_FALSE(lock->active());
        }
        // Destruction takes effect at the end of a frame, so the step is needed before the next
        // Make(). Without it two scenes would be alive at once, and a click by name could reach
        // the old one's button.
        engine::Destroy(scene.gameObject());
        Step();
    }
}

TEST_F(GameSceneTest, TheModeSwitchIsLockedBelowLevel45InNormalOnly) {
    struct Case {
        int level;
        slowshot::GameMode mode;
        bool locked;
    };
    // 44 and 45 are the two sides of the limit in Normal. In Head_Shot the switch is open even at
    // 3, so the level does not count there.
    const Case cases[] = {{44, slowshot::GameMode::Normal, true},
                          {45, slowshot::GameMode::Normal, false},
                          {3, slowshot::GameMode::Head_Shot, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        t.services.userLevel = c.level;
        t.services.mode = c.mode;
        GameScene& scene = Make();
        EXPECT_EQ(scene.switchModeLocked(), c.locked);
        EXPECT_EQ(scene.canvas()->root().Find("objLockSwitchMode")->active(), c.locked);
        log.lines.clear();
        // Called directly on the controller, so the fade-in need not be over as it must be for a
        // click.
        scene.OnSwitchMode();
        // Exactly one of the two popups may open: the warning while locked, the switch itself
        // otherwise.
        EXPECT_EQ(log.Has("open PopupWarning"), c.locked);
        EXPECT_EQ(log.Has("open PopupSwitchMode"), !c.locked);
        engine::Destroy(scene.gameObject());
        Step();
    }
}

TEST_F(GameSceneTest, TheTutorialBeginsWhenTheSceneStartsOnLevelOne) {
    struct Case {
        int level;
        slowshot::GameMode mode;
        int begun;
    };
    const Case cases[] = {{1, slowshot::GameMode::Normal, 1},
                          {2, slowshot::GameMode::Normal, 0},
                          {1, slowshot::GameMode::Head_Shot, 1},
                          {7, slowshot::GameMode::Head_Shot, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        t.services.userLevel = c.level;
        t.services.mode = c.mode;
        // The services outlive each scene, so without this the level 2 row would still count the
        // event from the level 1 row and see 1 instead of 0.
        t.services.events.clear();
        GameScene& scene = Make();
        EXPECT_EQ(t.services.EventCount("tutorial_begin"), c.begun);
        if (c.begun) {
            EXPECT_TRUE(t.services.LastEvent("tutorial_begin").empty()) << "sent without parameters";
        }
        engine::Destroy(scene.gameObject());
        Step();
    }
}

TEST_F(GameSceneTest, ReadyToPlayAfterTheFadeInAndWithNoPopup) {
    GameScene& scene = Make();
    EXPECT_FALSE(scene.isReadyToPlay());  // still black
    Step(60);
    // After 60 frames, about 0.94 s, the black screen need not be fully gone: up to 0.2 of it may
    // remain while play is already allowed.
    EXPECT_LE(scene.blackScreenAlpha(), 0.2f);
    EXPECT_TRUE(scene.isReadyToPlay());
    // Nothing else changes between the two checks, so the popup alone takes the readiness away.
    t.services.popupShowing = true;
    EXPECT_FALSE(scene.isReadyToPlay());
}

TEST_F(GameSceneTest, StartUpRemindersHoldThePlayUntilClosed) {
    // Replaces the fixture's SampleScene, so the scene is entered as it is at start-up. It must be
    // set before Make(), because the controller writes its own name there when it starts.
    slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
    t.services.items[slowshot::ItemID::DAY] = 1;
    t.services.giftUnlocked = true;
    t.services.questCompleted = true;
    GameScene& scene = Make();
    EXPECT_TRUE(log.Has("open PopupDailyGift"));
    EXPECT_FALSE(scene.isInit);
    // Closing the first reminder opens the second at once, with no frame stepped between. isInit
    // stays false through both and turns true only when the last one closes.
    t.services.Close("PopupDailyGift");
    EXPECT_TRUE(log.Has("open PopupDailyMission"));
    EXPECT_FALSE(scene.isInit);
    t.services.Close("PopupDailyMission");
    EXPECT_TRUE(scene.isInit);
}

TEST_F(GameSceneTest, ARemindedScreenTheGameLacksDoesNotHoldThePlay) {
    slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
    t.services.items[slowshot::ItemID::DAY] = 1;
    t.services.giftUnlocked = true;
    // Both reminders are due, but neither screen can open, so no close would ever come to release
    // the play. The controller has to pass over them and set isInit within Make().
    t.services.cannotOpen = {"PopupDailyGift", "PopupDailyMission"};
    t.services.questCompleted = true;
    GameScene& scene = Make();
    EXPECT_FALSE(log.Has("open PopupDailyGift"));
    EXPECT_TRUE(scene.isInit);
}

TEST_F(GameSceneTest, ATutorialHintFreezesTheWorldOnceAndNeverInHeadShot) {
    GameScene& scene = Make();
    // The world is in slow motion when the hint comes, so its end must bring back 0.2 and not 1.
    // The engine's scale and the input's target are set alike, so the test does not tell which of
    // them the value is restored from.
    engine::Time::SetTimeScale(0.2f);
    t.scene->input->SetTargetTimeScale(0.2f);
    scene.OnShowTutorial(slowshot::TutorialHint::Barrel);
    EXPECT_TRUE(scene.isShowTutorial());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* text = scene.canvas()->root().FindAs<engine::ui::Label>("txtTutorial");
    // The label's key is compared, not its text, so the check does not depend on the language.
    EXPECT_EQ(text->key(), "tutorial.barrel");
    scene.OnShowTutorial(slowshot::TutorialHint::Shoot);  // one at a time
    EXPECT_EQ(text->key(), "tutorial.barrel");
    scene.OnEndTutorial();
    EXPECT_FALSE(scene.isShowTutorial());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);

    t.services.mode = slowshot::GameMode::Head_Shot;
    // No hint is showing any more, so this refusal is not the one-at-a-time rule at work again.
    scene.OnShowTutorial(slowshot::TutorialHint::Shoot);
    EXPECT_FALSE(scene.isShowTutorial());
}

TEST_F(GameSceneTest, TheBossBarFollowsHitsOnScaledTime) {
    GameScene& scene = Make();
    scene.ShowBossFight();
    EXPECT_EQ(scene.HPBoss(), 1.0f);
    EXPECT_FALSE(scene.canvas()->root().Find("txtLevel")->active()) << "the caption gives way to the bar";
    // 75 of 100 health left makes a bar of 0.75. It is read after eight frames and not at once,
    // since the bar needs time to reach a new value.
    scene.OnBossHpProgress(75.0f, 100.0f);
    Step(8);  // 0.125 s
    EXPECT_FLOAT_EQ(scene.HPBoss(), 0.75f);
}

}  // namespace
