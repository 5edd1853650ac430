// A gameplay frame of the real game scene in an aiming phase: 50 enemies raising and tracking
// their aim at the player, 100 bullets in flight and 20 barrels on screen, and the heap
// allocations such a frame makes once warm (global operator new is counted here).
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
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/render/backend_null.h"
#include "game/game_manager.h"
#include "game/game_scenes.h"
#include "game_scene_bench.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "level/player_state_params.h"
#include "meta/config_data_manager.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::Vec2;
using slowshot::GameManager;

using bench_support::kDelta;
constexpr int kEnemies = 50;
constexpr int kBullets = 100;
constexpr int kBarrels = 20;

struct Scene : bench_support::GameSceneBench {
    Scene() {
        if (!ok) return;
        for (int i = 0; i < kEnemies; ++i) {
            slowshot::EnemyConfig config;
            config.kind = static_cast<slowshot::Enemy::EnemyID>(i % 4);
            config.delayFire = 1 << 20;  // they aim all the time and never fire
            const Vec2 at{2.0f + static_cast<float>(i % 10) * 0.7f, static_cast<float>(i / 10) * 0.8f};
            auto& enemy = slowshot::CreateEnemy("Enemy_" + std::to_string(i), nullptr, at, config);
            slowshot::GiveScene(enemy.gameObject(), gm->sceneRef());
        }
        for (int i = 0; i < kBarrels; ++i) {
            auto& barrel = slowshot::ExplosiveBarrel::Create("Barrel_" + std::to_string(i), nullptr,
                                                             {1.0f + static_cast<float>(i) * 0.4f, -0.2f});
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
        for (int i = 0; i < kBullets; ++i) {
            slowshot::BaseBullet* b = scene.pools->New(*tmpl);
            b->SetScene(gm->sceneRef());
            gm->AddUpdateList(b);
            // High above the scene, slowly: the frame is flight, not contact handling.
            b->Init({static_cast<float>(i % 10) * 2.0f, 30.0f + static_cast<float>(i / 10), 0.0f}, {0, 0, 0},
                    1, 0.01f, {});
        }

        // The aiming phase, which every enemy on screen answers; long enough for every enemy to
        // raise its weapon and start tracking.
        Aim(240);
        for (const auto& u : gm->updateList())
            if (const auto* enemy = dynamic_cast<const slowshot::Enemy*>(u.Get()); enemy && enemy->isTarget)
                ++aiming;
    }
    int aiming = 0;
};

void BM_AimingFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError(scene.error);
        return;
    }
    state.counters["allocs/frame"] = bench_support::MeasureFrames(state, scene.e);
    state.counters["aiming"] = scene.aiming;
    state.counters["updated"] = static_cast<double>(scene.gm->updateList().size());
    state.counters["state"] = static_cast<double>(scene.gm->State());
}
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
