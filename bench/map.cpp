// The cost of a long map: sampling its curves into vertex paths, building it, and the
// closest-point queries that revives and enemies' leads make.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "level/map.h"
#include "level/map_builder.h"
#include "level/map_def.h"
#include "level/map_loader.h"

namespace {

constexpr int kSegments = 200;
constexpr int kQueries = 10000;
constexpr float kPieceLength = 10.0f;

/// The four points of a hilly piece starting at x: up and down by 3 units.
std::vector<engine::Vec3> HillPiece(float x, int index) {
    const float lift = index % 2 == 0 ? 3.0f : -3.0f;
    return {{x, 0}, {x + kPieceLength / 3, lift}, {x + 2 * kPieceLength / 3, -lift}, {x + kPieceLength, 0}};
}

/// One path of 200 cubic pieces.
engine::BezierPath HillyPath() {
    engine::BezierPath path({0, 0, 0});
    for (int i = 0; i < kSegments; ++i) {
        const auto p = HillPiece(static_cast<float>(i) * kPieceLength, i);
        path.AddSegment(p[1], p[2], p[3]);
    }
    return path;
}

/// A map of 200 ridden segments, one hilly piece each.
slowshot::MapDef HillyMap() {
    slowshot::MapDef def;
    def.file = "bench/HillyMap";
    def.id = 1;
    for (int i = 0; i < kSegments; ++i) {
        slowshot::PathSegmentDef s;
        s.name = "Path_" + std::to_string(i + 1);
        s.points = HillPiece(static_cast<float>(i) * kPieceLength, i);
        def.segments.push_back(std::move(s));
    }
    return def;
}

/// Points scattered over the map's extent, a little above and below the route.
std::vector<engine::Vec3> QueryPoints() {
    auto previous = engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(7));
    std::vector<engine::Vec3> points;
    points.reserve(kQueries);
    for (int i = 0; i < kQueries; ++i)
        points.push_back({engine::Random::Range(0.0f, kSegments * kPieceLength),
                          engine::Random::Range(-6.0f, 6.0f), 0.0f});
    engine::Random::SetSource(std::move(previous));
    return points;
}

void BM_SampleBezierPath200Pieces(benchmark::State& state) {
    const engine::BezierPath path = HillyPath();
    size_t vertices = 0;
    for (auto _ : state) {
        engine::VertexPath sampled(path);
        vertices = sampled.vertexCount();
        benchmark::DoNotOptimize(sampled.length());
    }
    state.SetLabel(std::to_string(vertices) + " vertices");
}
BENCHMARK(BM_SampleBezierPath200Pieces)->Unit(benchmark::kMicrosecond);

void BM_BuildAndInitMap200Segments(benchmark::State& state) {
    engine::Engine e;
    const slowshot::MapDef def = HillyMap();
    for (auto _ : state) {
        slowshot::Map& map = slowshot::BuildMap(def);
        benchmark::DoNotOptimize(map.Init(5.0f));
        state.PauseTiming();
        engine::Destroy(map.gameObject());
        e.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndInitMap200Segments)->Unit(benchmark::kMillisecond);

/// The text of the same map as a map file, with a node and a placed marker per segment, as the
/// loader reads it.
std::string HillyMapText() {
    std::string text = R"({"format": 1, "id": 1, "camera": {"size": 5}, "segments": [)";
    auto number = [](float v) { return std::to_string(v); };
    for (int i = 0; i < kSegments; ++i) {
        text += i ? ", " : "";
        text += R"({"name": "Path_)" + std::to_string(i + 1) + R"(", "points": [)";
        const auto p = HillPiece(static_cast<float>(i) * kPieceLength, i);
        for (size_t k = 0; k < p.size(); ++k)
            text += (k ? ", [" : "[") + number(p[k].x) + ", " + number(p[k].y) + "]";
        text += "]}";
    }
    text += R"(], "nodes": [)";
    for (int i = 0; i < kSegments; ++i)
        text += (i ? ", " : "") + std::string(R"({"name": "Node_)") + std::to_string(i) +
                R"(", "position": [)" + number(static_cast<float>(i) * kPieceLength + 1.0f) +
                R"(, 0], "stateParams": {"state": "Run", "loopState": true}})";
    text += R"(], "objects": [)";
    for (int i = 0; i < kSegments; ++i)
        text += (i ? ", " : "") + std::string(R"({"type": "marker", "id": "m)") + std::to_string(i) +
                R"(", "position": [)" + number(static_cast<float>(i) * kPieceLength + 2.0f) + ", 1]}";
    return text + "]}";
}

// Reading a map file of 200 segments, 200 nodes and 200 placed objects: parsing, every field's
// checks and the map's validation.
void BM_ParseMap200Segments(benchmark::State& state) {
    const std::string text = HillyMapText();
    for (auto _ : state) {
        auto def = slowshot::ParseMapDef(text, "bench/HillyMap.json");
        if (!def.ok()) state.SkipWithError(def.error.c_str());
        benchmark::DoNotOptimize(def);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMap200Segments)->Unit(benchmark::kMicrosecond);

// 10,000 nearest-point queries on one path of 200 pieces.
void BM_ClosestPoint10kOnPath(benchmark::State& state) {
    const engine::VertexPath path(HillyPath());
    const auto points = QueryPoints();
    for (auto _ : state)
        for (const auto& p : points) benchmark::DoNotOptimize(path.GetClosest(p));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_ClosestPoint10kOnPath)->Unit(benchmark::kMillisecond);

// 10,000 projections onto the route of a built 200-segment map (every segment is searched).
void BM_ProjectOnRoute10kOnMap(benchmark::State& state) {
    engine::Engine e;
    slowshot::Map& map = slowshot::BuildMap(HillyMap());
    map.Init(5.0f);
    const auto points = QueryPoints();
    for (auto _ : state)
        for (const auto& p : points) benchmark::DoNotOptimize(map.ProjectOnRoute(p));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_ProjectOnRoute10kOnMap)->Unit(benchmark::kMillisecond);

}  // namespace
