/*
 * Checks the game manager's state machine: which changes are accepted, when a state's begin action
 * runs and what pausing does to the time scale. ChangeState switches the state and the last state
 * at once, but the begin action waits for the next frame step, so tests look both before and after
 * Step. Win, Lose and Pause are accepted only from Running, and a request for the current state is
 * ignored. The last test follows the cause of a loss from the run to the revive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_manager_fakes.h"

namespace gm_test {
namespace {

using Action = engine::ScriptedEvents::Action;

TEST_F(GameManagerTest, InitSetsTheLevelUpInOrder) {
    // Starts from a scale other than 1, so the check below shows that Init resets it.
    engine::Time::SetTimeScale(0.5f);
    Build();
    const std::vector<std::string> order = {"popups OnSetupCamera", "camera Init", "player Init",
                                            "map manager Init", "player OnStart"};
    // Starting at -1 lets the first line sit at index 0. Each further line must come strictly
    // later than the one before.
    int last = -1;
    for (const auto& line : order) {
        SCOPED_TRACE(line);
        const int at = log.IndexOf(line);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(player->startedAt, map.start);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(gm->State(), State::Start);
    EXPECT_EQ(gm->lastState(), State::Menu);
    EXPECT_TRUE(gm->isInit());
    EXPECT_EQ(gm->lastTimeScale(), 1.0f);
    EXPECT_TRUE(gm->updateList().empty());
}

TEST_F(GameManagerTest, SavedModeIsTakenOnlyOnTheFirstEntry) {
    struct Case {
        const char* name;
        slowshot::SceneName lastScene;
        slowshot::GameMode expected;
    };
    const Case cases[] = {
        {"first entry after launch", slowshot::SceneName::SplashScreen, slowshot::GameMode::Head_Shot},
        {"a reload keeps the mode in memory", slowshot::SceneName::SampleScene, slowshot::GameMode::Normal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves Head_Shot in memory, so the mode is put back before the second row
        // can prove that a reload does not read the saved one.
        services.mode = slowshot::GameMode::Normal;
        services.savedMode = slowshot::GameMode::Head_Shot;
        slowshot::BaseScene::lastSceneName = c.lastScene;
        GameManager game;  // not on an object: Init alone
        game.SetScene(scene);
        game.Init();
        EXPECT_EQ(services.mode, c.expected);
    }
}

TEST_F(GameManagerTest, BeginActionRunsInTheNextFrameStep) {
    Build();
    // The state is already Start after Build, yet its begin action has not run.
    EXPECT_FALSE(log.Has("player OnIdle"));
    Step();
    EXPECT_EQ(log.Count("player OnIdle"), 1);
    EXPECT_TRUE(log.Has("music Nhac_Menu"));
    EXPECT_TRUE(log.Has("hud tap prompt on"));
    Step(3);
    EXPECT_EQ(log.Count("player OnIdle"), 1);
}

// Two requests in one frame: only the last state's begin action runs, with lastState the state
// before the second request. Win and Lose are refused once the state has left Running.
struct TwoChangesCase {
    const char* name;
    State from;
    State first, second;
    State expected, expectedLast;
    const char* ran;      // a line of the begin action that must have run
    const char* skipped;  // a line that must not have been logged
};

// Found by GoogleTest through argument lookup, so a failing case shows its name instead of the raw
// bytes of the struct.
void PrintTo(const TwoChangesCase& c, std::ostream* os) { *os << c.name; }

class TwoChangesInOneFrame : public GameManagerTest, public ::testing::WithParamInterface<TwoChangesCase> {};

TEST_P(TwoChangesInOneFrame, OnlyTheLastBeginActionRuns) {
    const TwoChangesCase& c = GetParam();
    Build();
    Reach(c.from);
    // Reaching Running has already logged one OnRun, so the count is compared with this value
    // rather than with 0.
    const int runsBefore = log.Count("player OnRun");
    gm->ChangeState(c.first);
    gm->ChangeState(c.second);
    EXPECT_EQ(gm->State(), c.expected);
    // For Start, Running, Pause this is Running, although the begin action of Running never ran:
    // lastState follows the accepted requests, not the begin actions.
    EXPECT_EQ(gm->lastState(), c.expectedLast);
    Step();
    EXPECT_TRUE(log.Has(c.ran));
    EXPECT_FALSE(log.Has(c.skipped));
    EXPECT_EQ(log.Count("player OnRun"), runsBefore);
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TwoChangesInOneFrame,
    ::testing::Values(TwoChangesCase{"StartRunningPause", State::Start, State::Running, State::Pause,
                                     State::Pause, State::Running, "player OnIdle", "hud MenuHide"},
                      TwoChangesCase{"RunningLoseWin", State::Running, State::Lose, State::Win, State::Lose,
                                     State::Running, "map manager UpdateLevelStatistic", "event level_up"},
                      TwoChangesCase{"RunningWinLose", State::Running, State::Win, State::Lose, State::Win,
                                     State::Running, "event level_up", "map manager UpdateLevelStatistic"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, OnlyARunPauses) {
    const State froms[] = {State::Start, State::Win, State::Lose};
    for (State from : froms) {
        SCOPED_TRACE(slowshot::ToString(from));
        Fresh();
        Build();
        Reach(from);
        // Read after Reach, because the state reached may have its own time scale. The refused
        // pause must leave that value alone.
        const float scale = engine::Time::timeScale();
        gm->ChangeState(State::Pause);
        Step();
        EXPECT_EQ(gm->State(), from);
        EXPECT_EQ(engine::Time::timeScale(), scale);
    }
}

TEST_F(GameManagerTest, PauseThenResumeInOneFrameKeepsTheSlowMotion) {
    // The pause's begin action never ran: nothing stopped time, so nothing may restore an old scale.
    Build();
    StartRun();
    engine::Time::SetTimeScale(0.3f);
    input->SetTargetTimeScale(0.3f);
    gm->ChangeState(State::Pause);
    gm->ChangeState(State::Running);
    EXPECT_EQ(gm->lastState(), State::Pause);
    Step();
    // The saved scale is still the 1 that Init set, because no pause has begun. Restoring it here
    // would end the slow motion, so 0.3 must stay.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_EQ(log.Count("hud MenuHide"), 1);
    EXPECT_EQ(log.Count("player OnRun"), 1);
}

TEST_F(GameManagerTest, ChangeToTheSameStateIsIgnored) {
    struct Case {
        const char* name;
        bool pending;  // the first change still waits for its begin action
    };
    for (const Case c : {Case{"already begun", false}, Case{"still pending", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        Step();  // Start has begun
        gm->ChangeState(State::Running);
        if (!c.pending) Step();
        gm->ChangeState(State::Running);
        // If the second request were accepted, lastState would turn into Running.
        EXPECT_EQ(gm->lastState(), State::Start);
        Step(2);
        EXPECT_EQ(log.Count("player OnRun"), 1);
    }
}

TEST_F(GameManagerTest, TapDoesNotStartTheRunInTheBeginFrame) {
    struct Case {
        const char* name;
        int64_t tapFrame;
        State afterThreeFrames;
    };
    // The tap frames are absolute and the first step after Build is frame 1. A tap in that frame
    // is dropped, not kept for later: two frames on, the state is still Start.
    const Case cases[] = {{"tap in the begin frame of Start", 1, State::Start},
                          {"tap in the next frame", 2, State::Running},
                          {"tap later", 3, State::Running}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        events.TapAtCentre(c.tapFrame);
        Step(3);
        EXPECT_EQ(gm->State(), c.afterThreeFrames);
    }
}

TEST_F(GameManagerTest, TapIsIgnoredUntilTheHudIsReady) {
    Build();
    hud->ready = false;
    Step();
    TapAndStep();
    EXPECT_EQ(gm->State(), State::Start);
    hud->ready = true;
    // The tap made while the HUD was not ready is lost, so a new one is needed.
    TapAndStep();
    EXPECT_EQ(gm->State(), State::Running);
}

TEST_F(GameManagerTest, WinAndLoseOnlyFromRunning) {
    struct Case {
        const char* name;
        State from;
    };
    const Case cases[] = {{"start", State::Start},
                          {"pause", State::Pause},
                          {"after a win", State::Win},
                          {"after a loss", State::Lose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        Reach(c.from);
        // Reaching Win or Lose has already logged one of these lines. The counts taken here must
        // not grow, which shows that neither begin action runs again.
        const int wins = log.Count("event level_up"), losses = log.Count("map manager UpdateLevelStatistic");
        gm->ChangeState(State::Win);
        gm->ChangeState(State::Lose);
        EXPECT_EQ(gm->State(), c.from);
        Step(2);
        EXPECT_EQ(log.Count("event level_up"), wins);
        EXPECT_EQ(log.Count("map manager UpdateLevelStatistic"), losses);
    }
}

TEST_F(GameManagerTest, PauseAndResumeRestoreTheSavedScale) {
    Build();
    StartRun();
    engine::Time::SetTimeScale(0.3f);
    input->SetTargetTimeScale(0.3f);
    Step();
    const int ticks = maps->ticks;
    gm->ChangeState(State::Pause);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The begin action of Pause saves the scale before it stops time. The exact comparison works
    // because the value is only copied, not calculated.
    EXPECT_EQ(gm->lastTimeScale(), 0.3f);
    Step(5);
    EXPECT_EQ(maps->ticks, ticks);  // no list while paused, from the begin frame on
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm->ChangeState(State::Running);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.3f);
    // One tick more, so the update list is back in the very frame that begins the resumed run.
    EXPECT_EQ(maps->ticks, ticks + 1);
    // Both counts stay at 1: a resume continues the run and does not repeat the work of starting
    // it.
    EXPECT_EQ(log.Count("player OnRun"), 1);
    EXPECT_EQ(log.Count("hud MenuHide"), 1);
}

TEST_F(GameManagerTest, HudPauseButtonStopsTimeThroughChangeState) {
    struct Case {
        const char* name;
        State from, expected;
        float scale;
    };
    const Case cases[] = {{"running", State::Running, State::Pause, 0.0f},
                          {"start: only the screen opens", State::Start, State::Start, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        Reach(c.from);
        // The button asks for a pause like any other caller, so from Start the request is refused
        // and time keeps running, while the click sound and the popup still come.
        controller->OnPause();
        Step();
        EXPECT_EQ(gm->State(), c.expected);
        EXPECT_EQ(engine::Time::timeScale(), c.scale);
        EXPECT_TRUE(log.Has("sound Button_Click"));
        EXPECT_TRUE(log.Has("open PopupPause"));
    }
}

TEST_F(GameManagerTest, ReturningToTheAppPausesOnlyWhileRunning) {
    struct Case {
        const char* name;
        State from;
        bool pauses;
    };
    const Case cases[] = {{"start", State::Start, false},
                          {"running", State::Running, true},
                          {"win", State::Win, false},
                          {"lose", State::Lose, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        Reach(c.from);
        // Reach takes a different number of frames for each state, so the focus events are placed
        // relative to the current frame.
        const int64_t f = engine::Time::frameCount();
        events.At(f + 1, Action::FocusLost);
        events.At(f + 2, Action::FocusGained);
        Step();
        EXPECT_EQ(gm->State(), c.from);  // going to the background does nothing
        Step();
        EXPECT_EQ(gm->State(), c.pauses ? State::Pause : c.from);
        EXPECT_EQ(log.Has("open PopupPause"), c.pauses);
        if (!c.pauses) continue;
        // Time has already stopped in the frame where the focus returns, so the pause begins in
        // that same step.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        services.Close("PopupPause");
        EXPECT_EQ(gm->State(), State::Running);
        // Closing the popup switches the state at once, but the old scale comes back only with the
        // begin action in the next step.
        Step();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(GameManagerTest, TheLossThatEndsTheRunKeepsItsCauseForTheAttempt) {
    using slowshot::LossCause;
    Build();
    EXPECT_EQ(gm->lossCause(), LossCause::None);
    // A refused loss must leave no cause behind, or a later loss without one would report it.
    gm->Lose(LossCause::HostageHit);
    EXPECT_EQ(gm->State(), State::Start) << "nothing is lost before the run";
    EXPECT_EQ(gm->lossCause(), LossCause::None);

    StartRun();
    gm->Lose(LossCause::HostageTrapped);
    gm->Lose(LossCause::PlayerHit);  // the player falls in the same frame: too late to count
    // A request for the state already reached is ignored, so it must not wipe the cause that Lose
    // stored.
    gm->ChangeState(State::Lose);
    EXPECT_EQ(gm->State(), State::Lose);
    EXPECT_EQ(gm->lossCause(), LossCause::HostageTrapped);
    Step();
    EXPECT_EQ(gm->lossCause(), LossCause::HostageTrapped) << "kept while the lose screens show";

    gm->OnRevive();
    EXPECT_EQ(gm->lossCause(), LossCause::None) << "a revived run has not been lost";
    // No step is needed between these two requests: Lose is checked against the state, which is
    // Running at once, not against its begin action.
    gm->ChangeState(State::Running);
    gm->ChangeState(State::Lose);
    EXPECT_EQ(gm->State(), State::Lose);
    EXPECT_EQ(gm->lossCause(), LossCause::None) << "a loss with no cause given";
    gm->Init();
    EXPECT_EQ(gm->lossCause(), LossCause::None);
}

}  // namespace
}  // namespace gm_test
