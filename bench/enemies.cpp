// A gameplay frame of the real game scene in an aiming phase: 50 enemies tracking their aim at
// the player, 100 bullets in flight and 20 barrels on screen, and the heap allocations such a
// frame makes once warm (global operator new is counted here). The argument multiplies every
// count: the frame should grow in step with it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "combat/base_bullet.h"
#include "combat/bullet_library.h"
#include "combat/enemy.h"
#include "combat/enemy_builder.h"
#include "combat/explosive_barrel.h"
#include "combat/player.h"
#include "common/pool_manager.h"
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
#include "tests/support/allocation_counter.h"

namespace {

using engine::Vec2;
using slowshot::GameManager;

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kEnemies = 50;
constexpr int kBullets = 100;
constexpr int kBarrels = 20;
// The first level opens a tutorial (time stops) when the aim line first reaches an enemy.
constexpr int kLevel = 2;

struct Scene {
    explicit Scene(int scale) : backend(960, 540) {
        // Only errors are worth seeing here; the level's own log lines would drown the figures.
        engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // The same crowd every run (each enemy draws its idle).
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(18));
        e.SetRenderBackend(&backend);
        slowshot::RegisterGameLayers();
        auto services = std::make_shared<slowshot::Services>();
        // A live profile (in memory) that plays the chosen level.
        auto& profileOwner = engine::GameObject::Create("ProfileAssistant");
        e.DontDestroyOnLoad(profileOwner);
        profileOwner.AddComponent<slowshot::ProfileAssistant>(slowshot::StartingInventory());
        slowshot::InstallLiveProfile(*services);
        slowshot::LevelSelection::Choose(slowshot::GameMode::Normal, kLevel);
        slowshot::RegisterGameScenes(e, services);
        ok = slowshot::ConfigDataManager::Instance().LoadAll().ok() &&
             e.LoadSceneNow(slowshot::ToString(slowshot::SceneName::SampleScene));
        if (!ok) {
            Fail("no configuration or game scene (run from the repository)");
            return;
        }
        e.Frame(kDelta);
        gm = e.FindFirstObjectOfType<GameManager>();
        auto* player = e.FindFirstObjectOfType<slowshot::Player>();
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
        // The ride crawls so that the run never reaches the level's end during the measurement.
        maps->currentMap()->Init(1e-4f);

        enemies = kEnemies * scale;
        for (int i = 0; i < enemies; ++i) {
            slowshot::EnemyConfig config;
            config.kind = static_cast<slowshot::Enemy::EnemyID>(i % 4);
            config.delayFire = 1 << 20;  // they aim all the time and never fire
            // Ten to a row, the rows closer together as the crowd grows so that all stay on screen.
            const Vec2 at{2.0f + static_cast<float>(i % 10) * 0.7f,
                          static_cast<float>(i / 10) * 0.8f / static_cast<float>(scale)};
            auto& enemy = slowshot::CreateEnemy("Enemy_" + std::to_string(i), nullptr, at, config);
            slowshot::GiveScene(enemy.gameObject(), gm->sceneRef());
        }
        for (int i = 0; i < kBarrels * scale; ++i) {
            const Vec2 at{1.0f + static_cast<float>(i % kBarrels) * 0.4f,
                          -0.2f - static_cast<float>(i / kBarrels) * 0.3f};
            auto& barrel = slowshot::ExplosiveBarrel::Create("Barrel_" + std::to_string(i), nullptr, at);
            barrel.SetScene(gm->sceneRef());
        }

        const slowshot::SceneContext& scene = gm->scene();
        const slowshot::BaseBullet* tmpl = scene.bullets->Find("Bullets/EnemyArrow");
        ok = tmpl != nullptr;
        if (!ok) {
            Fail("no enemy arrow template");
            return;
        }
        auto* arrow = const_cast<slowshot::BaseBullet*>(tmpl);
        arrow->coolDown = 1e9f;  // in flight for the whole run
        for (int i = 0; i < kBullets * scale; ++i) {
            slowshot::BaseBullet* b = scene.pools->New(*tmpl);
            b->SetScene(gm->sceneRef());
            gm->AddUpdateList(b);
            // High above the scene, slowly: the frame is flight, not contact handling.
            b->Init({static_cast<float>(i % 10) * 2.0f, 30.0f + static_cast<float>(i / 10), 0.0f}, {0, 0, 0},
                    1, 0.01f, {});
        }

        // The aiming phase: slow motion and the aim line, which every enemy on screen answers.
        slowshot::PlayerStateParams aim;
        aim.changeState = false;
        aim.slow = true;
        aim.enableGunLine = true;
        player->OnPathOrders(aim);
        // Until every enemy has raised its weapon and tracks the player.
        for (int i = 0; i < 1200 && CountAiming() < enemies; ++i) e.Frame(kDelta);
        aiming = CountAiming();
        if (aiming < enemies) Fail("not every enemy is aiming");
    }
    int CountAiming() const {
        int n = 0;
        for (const auto& u : gm->updateList())
            if (const auto* enemy = dynamic_cast<const slowshot::Enemy*>(u.Get()); enemy && enemy->isTarget)
                ++n;
        return n;
    }
    ~Scene() {
        slowshot::LevelSelection::Clear();
        engine::Random::SetSource(nullptr);
        engine::Preferences::Install(nullptr);
        engine::Log::SetSink({});
    }

    void Fail(const char* why) {
        ok = false;
        error = why;
    }

    engine::NullRenderBackend backend;
    const char* error = "";
    engine::Engine e;
    GameManager* gm = nullptr;
    bool ok = false;
    int enemies = 0;
    int aiming = 0;
};

void BM_AimingFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) {
        state.SkipWithError(scene.error);
        return;
    }
    long allocations = 0;
    long frames = 0;
    testing_support::g_countAllocations = true;
    for (auto _ : state) {
        const long before = testing_support::g_allocationCount;
        scene.e.Frame(kDelta);
        allocations += testing_support::g_allocationCount - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["aiming"] = scene.aiming;
    state.counters["updated"] = static_cast<double>(scene.gm->updateList().size());
    state.counters["state"] = static_cast<double>(scene.gm->State());
}
BENCHMARK(BM_AimingFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
