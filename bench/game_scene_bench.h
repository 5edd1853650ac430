#pragma once

// The real game scene for a gameplay frame's benchmark: a live profile in memory on a chosen level,
// loaded headless with a seeded random source, the run started and crawling (so it never reaches
// the level's end while measured), with the aiming phase at hand.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "combat/player.h"
#include "common/scene_name.h"
#include "common/services/services.h"
#include "common/str_layer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/render/backend_null.h"
#include "game/app_services.h"
#include "game/game_manager.h"
#include "game/game_scenes.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "level/player_state_params.h"
#include "meta/config_data_manager.h"
#include "meta/level_selection.h"
#include "meta/live_profile.h"
#include "meta/profile_assistant.h"
#include "tests/support/allocation_count.h"

namespace bench_support {

inline constexpr float kDelta = 1.0f / 60.0f;

struct GameSceneBench {
    /// The first level opens a tutorial (time stops) when the aim line first reaches an enemy.
    static constexpr int kLevel = 2;

    explicit GameSceneBench(int level = kLevel) : backend(960, 540) {
        // Only errors are worth seeing here; the level's own log lines would drown the figures.
        engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // The same draws every run (each enemy draws its idle).
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(18));
        e.SetRenderBackend(&backend);
        slowshot::RegisterGameLayers();
        auto services = std::make_shared<slowshot::Services>();
        auto& profileOwner = engine::GameObject::Create("ProfileAssistant");
        e.DontDestroyOnLoad(profileOwner);
        profileOwner.AddComponent<slowshot::ProfileAssistant>(slowshot::StartingInventory());
        slowshot::InstallLiveProfile(*services);
        slowshot::LevelSelection::Choose(slowshot::GameMode::Normal, level);
        slowshot::RegisterGameScenes(e, services);
        ok = slowshot::ConfigDataManager::Instance().LoadAll().ok() &&
             e.LoadSceneNow(slowshot::ToString(slowshot::SceneName::SampleScene));
        if (!ok) {
            Fail("no configuration or game scene (run from the repository)");
            return;
        }
        e.Frame(kDelta);
        gm = e.FindFirstObjectOfType<slowshot::GameManager>();
        player = e.FindFirstObjectOfType<slowshot::Player>();
        auto* maps = e.FindFirstObjectOfType<slowshot::MapManager>();
        ok = gm && player && maps && maps->currentMap();
        if (!ok) {
            Fail("no game manager, player or map");
            return;
        }
        // The tap to play waits for the scene's fade-in.
        for (int i = 0; i < 600 && gm->State() != slowshot::GameState::Running; ++i) {
            gm->OnStartGame();
            e.Frame(kDelta);
        }
        if (gm->State() != slowshot::GameState::Running) {
            Fail("the level never started");
            return;
        }
        for (int i = 0; i < 3; ++i) e.Frame(kDelta);
        maps->currentMap()->Init(1e-4f);
    }
    ~GameSceneBench() {
        slowshot::LevelSelection::Clear();
        engine::Random::SetSource(nullptr);
        engine::Preferences::Install(nullptr);
        engine::Log::SetSink({});
    }

    /// The aiming phase: slow motion and the aim line; then `frames` frames for everything to
    /// raise its weapon and start tracking.
    void Aim(int frames) {
        slowshot::PlayerStateParams aim;
        aim.changeState = false;
        aim.slow = true;
        aim.enableGunLine = true;
        player->OnPathOrders(aim);
        for (int i = 0; i < frames; ++i) e.Frame(kDelta);
    }

    void Fail(const char* why) {
        ok = false;
        error = why;
    }

    engine::NullRenderBackend backend;
    const char* error = "";
    engine::Engine e;
    slowshot::GameManager* gm = nullptr;
    slowshot::Player* player = nullptr;
    bool ok = false;
};

/// Runs the benchmark's frames of `e`, and returns the heap allocations per frame (the program
/// must include tests/support/allocation_counter.h once).
inline double MeasureFrames(benchmark::State& state, engine::Engine& e) {
    long allocations = 0;
    long frames = 0;
    testing_support::g_countAllocations = true;
    for (auto _ : state) {
        const long before = testing_support::g_allocationCount;
        e.Frame(kDelta);
        allocations += testing_support::g_allocationCount - before;
        ++frames;
    }
    testing_support::g_countAllocations = false;
    return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench_support
