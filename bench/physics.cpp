// Ray casts and steps against a level-sized scatter of colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Vec2;

constexpr int kColliders = 200;
constexpr int kRays = 10000;

// The fixture of all three benchmarks, built before their timed loops. Its own generator with a
// fixed seed gives each of them the same colliders and rays.
struct Scene {
    Scene() {
        world = &e.AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::SeededRandomSource rng(7);
        // Maps a 32-bit draw onto lo to hi. The largest draws round up to 2^32 as a float, so hi
        // itself can come out.
        auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * (rng.NextU32() / 4294967296.0f); };
        // A stretch of level 200 units long: boxes, circles, a quarter of them triggers.
        for (int i = 0; i < kColliders; ++i) {
            auto& o = engine::GameObject::Create("c");
            o.transform().SetPosition(Vec2{uniform(0, 200), uniform(-10, 10)});
            o.transform().SetRotation(uniform(0, 90));
            engine::Collider2D* c = nullptr;
            if (i % 2 == 0)
                c = &o.AddComponent<engine::BoxCollider2D>(Vec2{uniform(0.5f, 3), uniform(0.5f, 3)});
            else
                c = &o.AddComponent<engine::CircleCollider2D>(uniform(0.3f, 1.5f));
            // Odd indices are circles, so the triggers at 1, 5, 9 and so on are all circles: 100
            // solid boxes, 50 solid circles and 50 trigger circles.
            c->SetIsTrigger(i % 4 == 1);
        }
        // Drawn from the same generator after the colliders, so a change to the collider count or
        // to the draws above also changes every ray. Directions are not normalised; their length
        // varies up to about 1.41.
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({uniform(0, 200), uniform(-10, 10)});
            directions.push_back(Vec2{uniform(-1, 1), uniform(-1, 1)});
        }
        // The ray benchmarks run no frame or step, so the placed transforms are handed to the
        // world here, before the first cast.
        world->SyncTransforms();
    }
    engine::Engine e;
    // Owned by the engine above; valid as long as this scene lives.
    engine::PhysicsWorld* world;
    std::vector<Vec2> origins, directions;
};

// The aim line's closest-hit cast, 30 units long.
void BM_RaycastClosest(benchmark::State& state) {
    Scene s;
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
            hits += static_cast<bool>(s.world->Raycast(s.origins[i], s.directions[i], 30));
    // Using the sum after the loop keeps the compiler from dropping the casts whose results are
    // otherwise unused.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    state.SetLabel(std::to_string(kColliders) + " colliders");
}
BENCHMARK(BM_RaycastClosest)->Unit(benchmark::kMillisecond);

// The tracking cast: every collider along the ray, sorted, into a reused list.
void BM_RaycastAll(benchmark::State& state) {
    Scene s;
    std::vector<engine::RaycastHit2D> hits;
    size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
            total += s.world->RaycastAll(s.origins[i], s.directions[i], 30, engine::PhysicsWorld::kAllLayers,
                                         true, hits);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kRays);
    // The total covers all iterations, so it is divided by iterations times rays: 50,000 hits in 2
    // iterations of 10,000 rays are 2.5 per ray.
    state.counters["hits/ray"] =
        static_cast<double>(total) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMillisecond);

// One fixed step with the scatter static and 50 gravity-free trigger carriers moved by code.
void BM_FixedStepWithCarriers(benchmark::State& state) {
    Scene s;
    std::vector<engine::GameObject*> carriers;
    for (int i = 0; i < 50; ++i) {
        auto& o = engine::GameObject::Create("carrier");
        // One carrier every 4 units, from x = 0 to 196, along the middle of the scatter.
        o.transform().SetPosition(Vec2{4.0f * i, 0});
        o.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
        o.AddComponent<engine::BoxCollider2D>(Vec2{1, 2}).SetIsTrigger(true);
        carriers.push_back(&o);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // Moved before each step, so the step has 50 changed transforms to take in. 0.1 units per
        // 0.02 s is a speed of 5 units a second; the moves are part of the measured time.
        for (auto* o : carriers) o->transform().SetPosition(o->transform().position().xy() + Vec2{0.1f, 0});
        s.world->FixedStep(0.02f);
    }
    benchmark::DoNotOptimize(t);
}
BENCHMARK(BM_FixedStepWithCarriers)->Unit(benchmark::kMicrosecond);

}  // namespace
