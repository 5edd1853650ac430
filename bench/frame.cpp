// The cost of the frame loop itself and of resuming routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

// Overrides nothing, so a frame full of these shows what the loop itself spends on a component.
struct Idle : engine::Component {};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle").AddComponent<Idle>();
    // An untimed first frame keeps start-up work out of the figure.
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetLabel(std::to_string(state.range(0)) + " idle components");
}
// The run with no components is the baseline to subtract from the run with 1000.
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1000);

struct Host : engine::Component {
    engine::Routine Forever() {
        // Never finishes: suspending on every pass hands control back until the next frame.
        for (;;) co_await engine::NextFrame{};
    }
};

// One frame resumes every routine once.
void BM_RoutineResumes(benchmark::State& state) {
    engine::Engine e;
    auto& host = engine::GameObject::Create("host").AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) host.StartCoroutine(host.Forever());
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResumes)->Arg(10000);

}  // namespace
