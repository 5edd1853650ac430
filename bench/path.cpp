// Sampling a long authored path into a vertex path, and nearest-point queries on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"

namespace {

using engine::Vec3;

// A smooth wavy road of `segments` segments, 3 units apart, like a long level.
engine::BezierPath MakeRoad(int segments) {
    // Defined for every i, also -1 and segments + 1, so the tangents at both ends of the road need
    // no special case.
    auto anchor = [](int i) { return Vec3{3.0f * i, 2.0f * std::sin(0.7f * i), 0.0f}; };
    engine::BezierPath path(anchor(0));
    for (int i = 0; i < segments; ++i) {
        // Catmull-Rom style tangents keep the joints smooth.
        const Vec3 a = anchor(i), b = anchor(i + 1);
        // A Catmull-Rom tangent is half the span between the neighbours, and a cubic Bezier handle
        // is a third of the tangent, hence 1/6. In x the span is 6 units, so the handles of the
        // first segment lie at 1 and 2 between anchors 0 and 3.
        const Vec3 ta = (anchor(i + 1) - anchor(i - 1)) * (1.0f / 6.0f);
        const Vec3 tb = (anchor(i + 2) - anchor(i)) * (1.0f / 6.0f);
        path.AddSegment(a + ta, b - tb, b);
    }
    return path;
}

void BM_SamplePath(benchmark::State& state) {
    const engine::BezierPath road = MakeRoad(static_cast<int>(state.range(0)));
    size_t vertices = 0;
    for (auto _ : state) {
        engine::VertexPath path(road);
        vertices = path.vertexCount();
        benchmark::DoNotOptimize(path.length());
    }
    state.SetLabel(std::to_string(state.range(0)) + " segments, " + std::to_string(vertices) + " vertices");
}
BENCHMARK(BM_SamplePath)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ClosestPoint(benchmark::State& state) {
    const engine::VertexPath path(MakeRoad(200));
    std::vector<Vec3> queries;
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned overflow wraps, which is the generator's modulus. The top 24 bits fit a float
        // exactly, so the result stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // 600 is the length in x of 200 segments of 3 units; y spans -4 to 4 around a wave of height
    // 2.
    for (int i = 0; i < 10000; ++i) queries.push_back({next() * 600.0f, next() * 8.0f - 4.0f, 0.0f});
    for (auto _ : state) {
        for (const Vec3& q : queries) benchmark::DoNotOptimize(path.GetClosest(q));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
    state.SetLabel("10000 queries on " + std::to_string(path.vertexCount()) + " vertices");
}
BENCHMARK(BM_ClosestPoint)->Unit(benchmark::kMillisecond);

}  // namespace
