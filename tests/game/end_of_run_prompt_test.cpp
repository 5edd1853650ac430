/*
 * Checks the prompt that lets a tap continue after a run when no popups are installed: its text,
 * the wait before it accepts a tap, the scene reload and the level chosen. Table cases get a new
 * engine and scene each, and swap the fakes' popups for an empty handle before the run ends. One
 * test leaves those popups in place and expects the prompt to stay hidden.
 */
#include "game/end_of_run_prompt.h"

#include <gtest/gtest.h>

#include "game_manager_fakes.h"
#include "meta/level_selection.h"

namespace gm_test {
namespace {

// Until the win and lose screens exist, a tap after the end of a run plays on instead of leaving
// the player on a frozen level; the saved progress is never written for it.
TEST_F(GameManagerTest, WithoutEndScreensATapAfterTheRunPlaysOn) {
    struct Case {
        const char* name;
        State end;
        int level;
        int levels;
        int nextLevel;  // 0: no level chosen
        const char* text;
    };
    const Case cases[] = {
        {"lost: the same level again", State::Lose, 3, 30, 0, "The run is over. Tap to try again"},
        {"won: the next level", State::Win, 3, 30, 4, "Level 3 complete! Tap for the next level"},
        {"won the last level: it again", State::Win, 30, 30, 30, "Level 30 complete! Tap for the next level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The chosen level is static and outlives the engine that Fresh replaces, so it is cleared
        // before each case and once more after the table.
        slowshot::LevelSelection::Clear();
        int reloads = 0;
        // The registration belongs to one engine, so it has to follow Fresh.
        engine->RegisterScene("SampleScene", [&](engine::Scene&) { ++reloads; });
        // Set before Build because the game manager runs its Init there; the level count has to
        // wait until after, as Build creates the map manager.
        services.userLevel = c.level;
        Build();
        maps->levels = c.levels;
        scene->services->Install(engine::Handle<slowshot::IPopups>());  // no end screens in the game yet
        auto& prompt = engine::GameObject::Create("Prompt").AddComponent<slowshot::EndOfRunPrompt>();
        prompt.gameManager = gm;
        prompt.SetScene(scene);
        Reach(c.end);
        EXPECT_EQ(prompt.text(), c.text);

        TapAndStep();  // too soon: a tap meant for the last shot
        EXPECT_FALSE(prompt.shown());
        EXPECT_EQ(reloads, 0);
        // The cast drops a part frame and the extra step makes up for it: a delay of 10.4 frames
        // gives 10 + 1 = 11.
        Step(static_cast<int>(prompt.delay / kDelta) + 1);
        EXPECT_TRUE(prompt.shown());
        // The run itself may have saved, so only the difference across the tap is compared.
        const int saves = log.Count("profile Save");
        TapAndStep();
        Step(64);  // behind the loading screen's fade
        EXPECT_EQ(reloads, 1);
        const auto chosen = slowshot::LevelSelection::LevelFor(slowshot::GameMode::Normal);
        // An empty choice becomes 0, matching the lost case. Winning level 3 of 30 gives 4, while
        // winning level 30 of 30 stays at 30.
        EXPECT_EQ(chosen.value_or(0), c.nextLevel);
        EXPECT_EQ(log.Count("profile Save"), saves);
    }
    slowshot::LevelSelection::Clear();
}

// The fakes' popups stay installed here, so neither the wait nor the tap may show the prompt or
// reload the scene.
TEST_F(GameManagerTest, TheEndScreensTakeOverOnceTheyExist) {
    int reloads = 0;
    engine->RegisterScene("SampleScene", [&](engine::Scene&) { ++reloads; });
    Build();
    auto& prompt = engine::GameObject::Create("Prompt").AddComponent<slowshot::EndOfRunPrompt>();
    prompt.gameManager = gm;
    prompt.SetScene(scene);
    Reach(State::Lose);
    Step(90);
    TapAndStep();
    EXPECT_FALSE(prompt.shown());
    EXPECT_EQ(reloads, 0);
}

TEST_F(GameManagerTest, ALostRunsPromptSaysWhyItWasLost) {
    using slowshot::LossCause;
    struct Case {
        LossCause cause;
        const char* text;
    };
    const Case cases[] = {
        {LossCause::PlayerHit, "You were hit. Tap to try again"},
        {LossCause::PlayerStruck, "Struck by lightning. Tap to try again"},
        {LossCause::HostageHit, "You hit a hostage! Tap to try again"},
        {LossCause::HostageTrapped, "A trap hit a hostage! Tap to try again"},
        {LossCause::HostageBlasted, "The blast hit a hostage! Tap to try again"},
        {LossCause::None, "The run is over. Tap to try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(slowshot::ToString(c.cause));
        Fresh();
        Build();
        scene->services->Install(engine::Handle<slowshot::IPopups>());  // no end screens in the game yet
        auto& prompt = engine::GameObject::Create("Prompt").AddComponent<slowshot::EndOfRunPrompt>();
        prompt.gameManager = gm;
        prompt.SetScene(scene);
        StartRun();
        // Lose is called directly because Reach changes the state without giving a cause.
        gm->Lose(c.cause);
        Step();
        EXPECT_EQ(prompt.text(), c.text);
        EXPECT_EQ(slowshot::EndOfRunPrompt::LoseText(c.cause), c.text);
    }
}

}  // namespace
}  // namespace gm_test
