// Every shipped level played headless by the firing bot, as `slowshot --headless --autoplay` plays
// it: how many times faster than real time a level runs on one core (the program's start-up
// excluded; times are the thread's processor time), what its first and last frames cost, the heap
// allocations of its frames (global operator new is counted here), and what the physics world
// holds at the end and once it has had two seconds to settle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/slowshot/autoplay_runner.h"
#include "common/scene_name.h"
#include "common/services/services.h"
#include "common/str_layer.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/render/backend_null.h"
#include "game/app_services.h"
#include "game/game_scenes.h"
#include "level/map_manager.h"
#include "meta/config_data_manager.h"
#include "tests/support/allocation_counter.h"

namespace {

using slowshot::GameMode;
using slowshot::app::AutoplayLevel;
using slowshot::app::AutoplayResult;
using slowshot::app::AutoplayRunner;

/// Seconds of this thread's processor time: on a machine shared with other work, what the game
/// itself spent, not the time it waited for a core.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr float kDelta = 1.0f / 60.0f;  // the headless frame
constexpr uint64_t kSeed = 3;
// The frames whose cost is compared: the first and the last of the run, five seconds each.
constexpr size_t kEdgeFrames = 300;
constexpr double kSettleSeconds = 2.0;
constexpr int kMaxSettleFrames = 60 * 30;

/// The program's start-up path, once: splash and pre-loading into the first game scene.
struct Game {
    Game() : backend(960, 540) {
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(kSeed));
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine.SetRenderBackend(&backend);
        engine.SetPlatformEvents(&events);
        slowshot::RegisterGameLayers();
        slowshot::RegisterGameScenes(engine, services);
        ok = slowshot::ConfigDataManager::Instance().LoadAll().ok();
        slowshot::CreateAudioManager(*services);
        engine.LoadSceneNow(slowshot::ToString(slowshot::SceneName::SplashScreen));
        const std::string_view game = slowshot::ToString(slowshot::SceneName::SampleScene);
        for (int i = 0; ok && i < 6000 && engine.activeScene().name() != game; ++i) engine.Frame(kDelta);
        ok = ok && engine.activeScene().name() == game;
    }
    ~Game() { engine::Preferences::Install(nullptr); }

    engine::NullRenderBackend backend;
    engine::ScriptedEvents events;
    std::shared_ptr<slowshot::Services> services = std::make_shared<slowshot::Services>();
    engine::Engine engine;
    bool ok = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

/// One level from its scene load to its decision.
struct LevelRun {
    AutoplayResult result;
    bool ok = false;
    double seconds = 0;  // wall time of every frame, the scene load included
    long frames = 0;
    long allocations = 0;  // in the frames from the bot's start to the decision
    long allocatingFrames = 0;
    long playFrames = 0;
    double startMicros = 0;  // median cost of the first and the last kEdgeFrames play frames
    double endMicros = 0;
    engine::PhysicsWorld::Stats atEnd;
    engine::PhysicsWorld::Stats settled;  // kSettleSeconds of gameplay after the decision
    int restingAwake = 0;                 // then: awake bodies that may sleep yet lie still
    int sleeplessAwake = 0;  // then: awake bodies never allowed to sleep (a dropped bow, the player's zone)
};

double MedianMicros(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2] * 1e6;
}

engine::PhysicsWorld::Stats WorldStats(engine::Engine& e) {
    auto* world = e.GetSystem<engine::PhysicsWorld>();
    return world ? world->stats() : engine::PhysicsWorld::Stats{};
}

LevelRun PlayLevel(const AutoplayLevel& level) {
    Game& game = TheGame();
    LevelRun run;
    if (!game.ok) return run;
    AutoplayRunner::Settings settings;
    settings.levels = {level};
    settings.seed = kSeed;
    settings.touchPoint = {480, 270};
    AutoplayRunner runner(game.engine, game.events, *game.services, settings);
    runner.Begin();
    game.engine.LoadScene(slowshot::ToString(slowshot::SceneName::SampleScene));

    std::vector<double> playCosts;
    playCosts.reserve(1 << 14);
    bool playing = false;
    while (runner.results().empty() && run.frames < 60 * 200) {
        const long before = testing_support::g_allocationCount;
        const double t0 = CpuSeconds();
        testing_support::g_countAllocations = true;
        game.engine.Frame(kDelta);
        testing_support::g_countAllocations = false;
        const double t1 = CpuSeconds();
        runner.Step();
        run.seconds += CpuSeconds() - t0;
        ++run.frames;
        if (playing) {
            const long made = testing_support::g_allocationCount - before;
            run.allocations += made;
            run.allocatingFrames += made > 0;
            playCosts.push_back(t1 - t0);
        }
        // From the frame after the bot joined the freshly loaded scene.
        if (!playing) playing = game.engine.FindFirstObjectOfType<slowshot::AutoplayBot>() != nullptr;
    }
    run.playFrames = static_cast<long>(playCosts.size());
    const size_t edge = std::min(kEdgeFrames, playCosts.size());
    run.startMicros = MedianMicros({playCosts.begin(), playCosts.begin() + static_cast<long>(edge)});
    run.endMicros = MedianMicros({playCosts.end() - static_cast<long>(edge), playCosts.end()});
    run.atEnd = WorldStats(game.engine);
    // Two seconds of gameplay time: slow motion at a level's end stretches them over more frames.
    const double settleFrom = engine::Time::time();
    for (int i = 0; i < kMaxSettleFrames && engine::Time::time() - settleFrom < kSettleSeconds; ++i)
        game.engine.Frame(kDelta);
    run.settled = WorldStats(game.engine);
    for (const engine::Rigidbody2D* body : game.engine.FindObjectsOfType<engine::Rigidbody2D>()) {
        if (!body->IsAwake()) continue;
        const bool still = body->velocity().SqrLength() < 0.01f && std::fabs(body->angularVelocity()) < 10.0f;
        if (!body->sleepingAllowed())
            ++run.sleeplessAwake;
        else if (still)
            ++run.restingAwake;
    }
    if (!runner.results().empty()) {
        run.result = runner.results().front();
        run.ok = run.result.expected;
    }
    return run;
}

void Report(benchmark::State& state, const std::vector<LevelRun>& runs) {
    double seconds = 0, frames = 0, allocations = 0, allocatingFrames = 0, playFrames = 0;
    for (const LevelRun& r : runs) {
        seconds += r.seconds;
        frames += static_cast<double>(r.frames);
        allocations += static_cast<double>(r.allocations);
        allocatingFrames += static_cast<double>(r.allocatingFrames);
        playFrames += static_cast<double>(r.playFrames);
    }
    state.counters["xRealTime"] = frames * kDelta / seconds;
    state.counters["frames"] = frames;
    state.counters["allocs"] = allocations;
    state.counters["allocFrames%"] = playFrames > 0 ? 100.0 * allocatingFrames / playFrames : 0;
    // A level that replays within one process may end otherwise than in a fresh run (the
    // physics step's phase carries over); the bench counts the levels that ended as expected.
    double expected = 0;
    for (const LevelRun& r : runs) expected += r.ok;
    state.counters["asExpected"] = expected;
}

void BM_Level(benchmark::State& state, AutoplayLevel level) {
    LevelRun run;
    for (auto _ : state) {
        run = PlayLevel(level);
        state.SetIterationTime(run.seconds);
        if (!TheGame().ok) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    Report(state, {run});
    state.counters["startUs"] = run.startMicros;
    state.counters["endUs"] = run.endMicros;
    state.counters["bodies"] = run.atEnd.bodies;
    state.counters["joints"] = run.atEnd.joints;
    state.counters["contacts"] = run.atEnd.contacts;
    state.counters["awake"] = run.atEnd.awakeBodies;
    state.counters["awake+2s"] = run.settled.awakeBodies;
    state.counters["restingAwake+2s"] = run.restingAwake;
    state.counters["sleepless+2s"] = run.sleeplessAwake;
    state.SetLabel(DescribeResult(run.result, slowshot::AutoplayBot::Style::Fire).substr(10));
}

std::vector<AutoplayLevel> ShippedLevels() {
    std::vector<AutoplayLevel> levels;
    for (GameMode mode : {GameMode::Normal, GameMode::Head_Shot}) {
        const slowshot::MapData catalogue = slowshot::MapManager::LoadCatalogue(
            mode == GameMode::Head_Shot ? slowshot::MapManager::kHeadShotMapDataPath
                                        : slowshot::MapManager::kNormalMapDataPath);
        for (const slowshot::Chapter& chapter : catalogue.chapters)
            for (const slowshot::MapReferent& map : chapter.maps) levels.push_back({mode, map.id});
    }
    return levels;
}

// Every level one after the other, as one run of the autoplay plays them.
void BM_AllLevels(benchmark::State& state, std::vector<AutoplayLevel> levels) {
    std::vector<LevelRun> runs;
    for (auto _ : state) {
        runs.clear();
        double seconds = 0;
        for (const AutoplayLevel& level : levels) {
            runs.push_back(PlayLevel(level));
            seconds += runs.back().seconds;
            if (!TheGame().ok) {
                state.SkipWithError("the game did not start");
                return;
            }
        }
        state.SetIterationTime(seconds);
    }
    Report(state, runs);
    double worst = 1e30;
    int settledAwake = 0, restingAwake = 0;
    for (const LevelRun& r : runs) {
        worst = std::min(worst, static_cast<double>(r.frames) * kDelta / r.seconds);
        settledAwake = std::max(settledAwake, r.settled.awakeBodies);
        restingAwake = std::max(restingAwake, r.restingAwake);
    }
    state.counters["worstXRealTime"] = worst;
    state.counters["maxAwake+2s"] = settledAwake;
    state.counters["maxRestingAwake+2s"] = restingAwake;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::vector<AutoplayLevel> levels = ShippedLevels();
    for (const AutoplayLevel& level : levels)
        benchmark::RegisterBenchmark(("BM_Level/" + std::string(slowshot::app::ModeName(level.mode)) + "/" +
                                      std::to_string(level.level))
                                         .c_str(),
                                     BM_Level, level)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->DisplayAggregatesOnly()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AllLevels", BM_AllLevels, levels)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->DisplayAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
