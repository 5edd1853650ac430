// Particles in a busy fight: 500 live particles advanced and drawn into the render list each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_list.h"

namespace {

// Times emitters under the load of a heavy fight: the same total of particles in one emitter or
// split over ten, as circles or squares, and once without drawing. Busy makes a definition that
// keeps an emitter's pool full; RunParticles shares the total out, warms the emitters up and then
// times frames that call them directly, outside the engine's own frame. The warm-up has to come
// before the timed loop, or the first iterations would measure pools still filling.
constexpr float kFrame = 1.0f / 60.0f;
// The total for a whole run. Each emitter gets kLive / emitters in integer division, so the
// emitter count should divide it evenly: ten emitters hold 50 each.
constexpr int kLive = 500;

/// A looping emitter that keeps `live` particles of a ~0.6 s life alive once warm.
engine::ParticleEmitterDef Busy(int live, engine::ParticleEmitterDef::Look look) {
    engine::ParticleEmitterDef def;
    def.capacity = live;
    def.looping = true;
    def.duration = 1.0f;
    // If every particle lived only the shortest 0.4 s, a full pool of 500 would lose 1250 a
    // second; the rate asks for 2000.
    def.rateOverTime = static_cast<float>(live) * 4.0f;  // more than the pool holds: always full
    def.lifetime = {0.4f, 0.8f};
    def.speed = {1.0f, 5.0f};
    def.spread = 160.0f;
    def.radius = 0.2f;
    def.gravity = {0.0f, -9.8f};
    def.size = {0.05f, 0.2f};
    def.sizeOverLife = {{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.1f}};
    def.colorOverLife = {{0.0f, {255, 255, 255, 255}}, {0.6f, {255, 160, 80, 255}}, {1.0f, {80, 80, 80, 0}}};
    def.look = look;
    return def;
}

/// `emitters` emitters sharing kLive particles between them, each frame advanced then drawn.
void RunParticles(benchmark::State& state, int emitters, engine::ParticleEmitterDef::Look look) {
    engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(9));
    engine::Engine e;
    std::vector<engine::ParticleEmitter*> all;
    for (int i = 0; i < emitters; ++i) {
        auto& go = engine::GameObject::Create("emitter" + std::to_string(i));
        go.transform().SetPosition(engine::Vec2{static_cast<float>(i), 0.0f});
        all.push_back(&go.AddComponent<engine::ParticleEmitter>(Busy(kLive / emitters, look)));
        all.back()->Play();
    }
    engine::RenderList list;
    auto frame = [&] {
        list.Clear();
        for (engine::ParticleEmitter* p : all) {
            p->Simulate(kFrame);
            p->Draw(list);
        }
    };
    for (int i = 0; i < 120; ++i) frame();  // warm: pools full, render list grown

    size_t live = 0;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.commands().data());
    }
    // Counted once, after timing. The rate below takes this count for every iteration, which holds
    // while the pools stay full.
    for (engine::ParticleEmitter* p : all) live += p->particleCount();
    state.counters["live"] = static_cast<double>(live);
    // kIsRate divides by the elapsed time and kInvert flips the result into time per particle and
    // frame: 500 live over 1000 iterations in 10 ms gives 20 ns.
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(live) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Particles500_OneEmitter_Circles(benchmark::State& s) {
    RunParticles(s, 1, engine::ParticleEmitterDef::Look::Circle);
}
void BM_Particles500_TenEmitters_Circles(benchmark::State& s) {
    RunParticles(s, 10, engine::ParticleEmitterDef::Look::Circle);
}
void BM_Particles500_TenEmitters_Squares(benchmark::State& s) {
    RunParticles(s, 10, engine::ParticleEmitterDef::Look::Square);
}

/// Advancing alone, as a headless run does.
void BM_Particles500_SimulateOnly(benchmark::State& state) {
    engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(9));
    engine::Engine e;
    // Same seed and definition as the single-emitter circle run, so the difference between the two
    // is the cost of the render list.
    auto& p = engine::GameObject::Create("emitter").AddComponent<engine::ParticleEmitter>(
        Busy(kLive, engine::ParticleEmitterDef::Look::Circle));
    p.Play();
    for (int i = 0; i < 120; ++i) p.Simulate(kFrame);
    for (auto _ : state) p.Simulate(kFrame);
    state.counters["live"] = static_cast<double>(p.particleCount());
}

BENCHMARK(BM_Particles500_OneEmitter_Circles);
BENCHMARK(BM_Particles500_TenEmitters_Circles);
BENCHMARK(BM_Particles500_TenEmitters_Squares);
BENCHMARK(BM_Particles500_SimulateOnly);

}  // namespace
