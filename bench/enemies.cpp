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
#include "engine/core/engine.h"
#include "game/game_manager.h"
#include "game_scene_bench.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "level/player_state_params.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::Vec2;
using slowshot::GameManager;

using bench_support::kDelta;
constexpr int kEnemies = 50;
constexpr int kBullets = 100;
constexpr int kBarrels = 20;

struct Scene : bench_support::GameSceneBench {
    explicit Scene(int scale) {
        if (!ok) return;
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

        // The aiming phase, which every enemy on screen answers.
        Aim(0);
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
