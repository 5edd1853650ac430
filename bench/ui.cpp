// Laying out and drawing a heads-up display of about sixty widgets into a render list, on two
// screens, and the heap allocations such a frame makes once warm (global operator new is counted
// here).
#include <benchmark/benchmark.h>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/render/render_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_json.h"
#include "tests/support/allocation_counter.h"
#include "tests/ui_engine/hud_tree.h"

namespace {

// Selects which work a HUD frame does. The tree's Tick runs in all three cases, so its cost is
// part of each figure.
enum class Part { Layout, Draw, Both };

/// Times `step` after two warm-up frames, counting the heap allocations each timed frame makes.
template <class Step>
void TimeWarmFrames(benchmark::State& state, const engine::RenderList& list, Step& step) {
    // The first frames may grow buffers that later frames reuse; running them before counting
    // starts keeps that growth out of the result.
    step();
    step();
    long allocations = 0;
    testing_support::g_countAllocations = true;
    for (auto _ : state) {
        // The counter is a running total, so only the difference across step() is added.
        // Allocations made by the benchmark loop itself stay out.
        const long before = testing_support::g_allocationCount;
        step();
        allocations += testing_support::g_allocationCount - before;
        benchmark::DoNotOptimize(list.commands().data());
    }
    testing_support::g_countAllocations = false;
    // An average: 3000 allocations over 1000 iterations give 3 per frame.
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void RunHud(benchmark::State& state, Part part) {
    // The two numbers of each Args pair below, for example 2340 and 1080.
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    // Declared first so that it exists before the game object is created and is destroyed after
    // the other locals.
    engine::Engine e;
    auto& canvas = engine::GameObject::Create("hud").AddComponent<engine::ui::Canvas>();
    ui_test::HudTree hud = ui_test::BuildHud(canvas.root(), &canvas.clips());
    engine::RenderList list;
    int frame = 0;
    auto step = [&] {
        // The frame number carries on from the warm-up, so the first timed frame is number 2.
        hud.Tick(frame++);
        if (part != Part::Draw) canvas.Layout(width, height);
        if (part != Part::Layout) {
            // Without clearing, each frame's commands would pile up on the last. The layout-only
            // case never draws, so its "commands" counter reports an empty list.
            list.Clear();
            canvas.Draw(list);
        }
    };
    // The draw-only case never lays out inside step, so it depends on this call for its widget
    // positions.
    canvas.Layout(width, height);
    TimeWarmFrames(state, list, step);
    state.counters["widgets"] = ui_test::CountWidgets(canvas.root());
    state.counters["commands"] = static_cast<double>(list.commands().size());
    // Counts widgets rather than frames, so the two screen sizes and three parts compare per
    // widget.
    state.SetItemsProcessed(state.iterations() * ui_test::CountWidgets(canvas.root()));
}

void BM_HudLayout(benchmark::State& state) { RunHud(state, Part::Layout); }
void BM_HudDraw(benchmark::State& state) { RunHud(state, Part::Draw); }
void BM_HudLayoutAndDraw(benchmark::State& state) { RunHud(state, Part::Both); }

BENCHMARK(BM_HudLayout)->Args({960, 540})->Args({2340, 1080});
BENCHMARK(BM_HudDraw)->Args({960, 540})->Args({2340, 1080});
BENCHMARK(BM_HudLayoutAndDraw)->Args({960, 540})->Args({2340, 1080});

}  // namespace

namespace {

/// The game's own menu and HUD layout, as shipped: the menu showing, or the HUD of a run.
void RunGameSceneLayout(benchmark::State& state, bool hud) {
    engine::Engine e;
    auto& canvas = engine::GameObject::Create("GameSceneUI").AddComponent<engine::ui::Canvas>();
    auto text = engine::Assets::ReadText("UI/GameScene", ".json");
    if (!text.ok()) {
        state.SkipWithError(text.error.c_str());
        return;
    }
    engine::JsonReader reader("UI/GameScene.json");
    auto doc = reader.ParseObject(*text.value);
    // A failed parse and a failed widget read both end as a null root, so the single check below
    // covers them.
    auto root = doc ? engine::ui::UiJson(reader).ReadWidget((*doc)["root"], "root") : nullptr;
    if (!root) {
        state.SkipWithError("the layout does not load");
        return;
    }
    // The canvas takes ownership of the tree; from here on widgets are reached through
    // canvas.root().
    canvas.SetRoot(std::move(root));
    // The four run widgets and the menu get opposite states, so one shipped layout serves both
    // benchmarks. Names that Find does not return are passed over.
    for (const char* name : {"HUD", "objProgress", "capacityUI", "objBossHealth"})
        if (auto* w = canvas.root().Find(name)) w->SetActive(hud);
    if (auto* w = canvas.root().Find("Menu")) w->SetActive(!hud);
    // Hidden in both cases, whichever side is showing.
    if (auto* w = canvas.root().Find("imgBlackScreen")) w->SetActive(false);
    engine::RenderList list;
    auto step = [&] {
        canvas.Layout(960, 540);
        list.Clear();
        canvas.Draw(list);
    };
    TimeWarmFrames(state, list, step);
    state.counters["commands"] = static_cast<double>(list.commands().size());
}

void BM_GameSceneMenu(benchmark::State& state) { RunGameSceneLayout(state, false); }
void BM_GameSceneHud(benchmark::State& state) { RunGameSceneLayout(state, true); }
BENCHMARK(BM_GameSceneMenu);
BENCHMARK(BM_GameSceneHud);

}  // namespace
