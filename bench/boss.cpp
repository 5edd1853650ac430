// A boss fight frame of the real game scene: the gunman tracking the player in an aiming phase,
// its bolts in flight, and the heap allocations such a frame makes once warm (global operator
// new is counted here). The argument picks the boss kind.
#include <benchmark/benchmark.h>

#include <string>

#include "combat/base_bullet.h"
#include "combat/boss_base.h"
#include "combat/boss_kinds.h"
#include "combat/bullet_library.h"
#include "common/pool_manager.h"
#include "engine/core/json.h"
#include "game_scene_bench.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr int kBolts = 30;
const char* const kKinds[] = {"gunman"};

struct BossScene : bench_support::GameSceneBench {
    explicit BossScene(const std::string& kindName) {
        if (!ok) return;
        slowshot::RegisterBossKinds();
        const slowshot::BossKind* kind = slowshot::BossKinds::Find(kindName);
        if (!kind) {
            Fail("no such boss kind");
            return;
        }
        slowshot::BossConfig config;
        config.kind = kind->kind;
        config.health = 1000000;
        config.delayFire = 1 << 20;  // tracks all the time, its real shot never comes
        slowshot::BossBase& b = kind->create("Boss", nullptr, {5.0f, 0.0f}, config, nullptr);
        slowshot::GiveScene(b.gameObject(), gm->sceneRef());
        boss = &b;

        const slowshot::SceneContext& scene = gm->scene();
        const slowshot::BaseBullet* tmpl = scene.bullets->Find("Bullets/BossArrow");
        if (!tmpl) {
            Fail("no boss bolt template");
            return;
        }
        const_cast<slowshot::BaseBullet*>(tmpl)->coolDown = 1e9f;  // in flight for the whole run
        for (int i = 0; i < kBolts; ++i) {
            slowshot::BaseBullet* bolt = scene.pools->New(*tmpl);
            bolt->SetScene(gm->sceneRef());
            gm->AddUpdateList(bolt);
            // High above the scene, slowly: the frame is flight, not contact handling.
            bolt->Init({static_cast<float>(i % 10) * 2.0f, 30.0f + static_cast<float>(i / 10), 0.0f},
                       {0, 0, 0}, 0, 0.01f, {});
        }
        // Long enough to raise the weapon, aim and fire its decoy volley.
        Aim(1200);
    }
    slowshot::BossBase* boss = nullptr;
};

void BM_BossFightFrame(benchmark::State& state) {
    const std::string kind = kKinds[state.range(0)];
    BossScene scene(kind);
    if (!scene.ok) {
        state.SkipWithError(scene.error);
        return;
    }
    state.SetLabel(kind);
    state.counters["allocs/frame"] = bench_support::MeasureFrames(state, scene.e);
    state.counters["aiming"] = scene.boss->isTarget;
    state.counters["updated"] = static_cast<double>(scene.gm->updateList().size());
    state.counters["state"] = static_cast<double>(scene.gm->State());
}
BENCHMARK(BM_BossFightFrame)
    ->DenseRange(0, static_cast<int>(std::size(kKinds)) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
