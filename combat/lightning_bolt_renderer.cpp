/*
 * Turns bolt descriptions into jagged polylines once, then replays them against a single clock.
 * SetBolts resets that clock and has Generate append trunks and forks to a shared point buffer;
 * each piece records its range there and the index of its bolt. Update advances the clock, and
 * Draw derives growth and fade from it without changing the shapes.
 */
#include "combat/lightning_bolt_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/time.h"
#include "engine/render/render_list.h"

namespace slowshot {
namespace {

// Maps the full 32-bit range onto -1 to 1: 0 gives -1 and 4294967295 gives 1.
float Signed(engine::IRandomSource& random) {
    return static_cast<float>(random.NextU32()) / 2147483647.5f - 1.0f;
}

float Unit(engine::IRandomSource& random) { return static_cast<float>(random.NextU32()) / 4294967295.0f; }

}  // namespace

void LightningBoltRenderer::SetBolts(const std::vector<LightningBoltParams>& bolts,
                                     engine::IRandomSource& random) {
    // Pieces index into both other buffers, so the three are emptied together.
    bolts_.clear();
    pieces_.clear();
    points_.clear();
    elapsed_ = 0.0f;
    for (size_t i = 0; i < bolts.size(); ++i) {
        bolts_.push_back({bolts[i]});
        Generate(bolts[i], static_cast<uint32_t>(i), random);
    }
}

void LightningBoltRenderer::Generate(const LightningBoltParams& p, uint32_t boltIndex,
                                     engine::IRandomSource& random) {
    // Each generation doubles the segments, so 6 of them give 64 segments and 65 points; the upper
    // limit of 8 caps a trunk at 257.
    const int generations = std::clamp(p.generation, 1, 8);
    const uint32_t first = static_cast<uint32_t>(points_.size());
    // Midpoint displacement: each generation splits every segment and pushes the middle sideways.
    std::vector<engine::Vec2> line{p.start, p.end};
    std::vector<engine::Vec2> next;
    float jitter = p.chaosFactor * std::sqrt((p.end - p.start).SqrLength());
    for (int g = 0; g < generations; ++g) {
        next.clear();
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const engine::Vec2 a = line[i];
            const engine::Vec2 b = line[i + 1];
            const engine::Vec2 d = b - a;
            const engine::Vec2 normal = engine::Vec2{-d.y, d.x}.Normalized();
            next.push_back(a);
            next.push_back((a + b) * 0.5f + normal * (jitter * Signed(random)));
        }
        next.push_back(line.back());
        line.swap(next);
        // Segments halve in each generation, so the push halves too: a bolt 10 long with a factor
        // of 0.15 moves its first midpoint by up to 1.5, the next ones by up to 0.75.
        jitter *= 0.5f;
    }
    points_.insert(points_.end(), line.begin(), line.end());
    pieces_.push_back({first, static_cast<uint32_t>(line.size()), boltIndex, p.trunkWidth});

    // A few forks from interior points, each a short displaced branch.
    for (size_t i = 1; i + 1 < line.size(); i += std::max<size_t>(1, line.size() / 6)) {
        if (Unit(random) >= p.forkedness) continue;
        const engine::Vec2 from = line[i];
        // A fork reaches 20 to 40 percent of the bolt's start-to-end distance.
        const engine::Vec2 to =
            from + engine::Rotate(p.end - p.start, 25.0f * Signed(random)) * (0.2f + 0.2f * Unit(random));
        const uint32_t forkFirst = static_cast<uint32_t>(points_.size());
        points_.push_back(from);
        points_.push_back((from + to) * 0.5f + engine::Vec2{jitter * Signed(random), 0.0f});
        points_.push_back(to);
        pieces_.push_back({forkFirst, 3, boltIndex, p.trunkWidth * 0.5f});
    }
}

// Bolts still waiting out their delay count as active.
size_t LightningBoltRenderer::activeBolts() const {
    return static_cast<size_t>(std::count_if(bolts_.begin(), bolts_.end(), [&](const Bolt& b) {
        return elapsed_ < b.params.delay + b.params.lifeTime;
    }));
}

void LightningBoltRenderer::Update() { elapsed_ += engine::Time::deltaTime(); }

void LightningBoltRenderer::Draw(engine::RenderList& list) {
    for (const Piece& piece : pieces_) {
        const LightningBoltParams& p = bolts_[piece.bolt].params;
        // The lower bound on the lifetime avoids dividing by zero. Below 0 the bolt is still
        // delayed, and from 1 on it is over.
        const float t = (elapsed_ - p.delay) / std::max(p.lifeTime, 1e-4f);
        if (t < 0.0f || t >= 1.0f) continue;
        // Ramps at both ends: with a fade of 0.15, t = 0.075 gives half alpha and t = 0.5 gives
        // full alpha.
        const float fade =
            p.fadePercent > 0.0f ? std::min({1.0f, t / p.fadePercent, (1.0f - t) / p.fadePercent}) : 1.0f;
        size_t count = piece.count;
        // Growth shows a leading part of the points: 65 points at t = 0.5 with a multiplier of 1
        // show 32. At least 2 remain, since a line needs both ends.
        if (p.growthMultiplier > 0.0f)
            count = std::max<size_t>(2, static_cast<size_t>(count * std::min(1.0f, t / p.growthMultiplier)));
        std::span<const engine::Vec2> pts(points_.data() + piece.first, count);
        list.Line(pts, piece.width * p.glowWidthMultiplier, color.WithAlpha(p.glowIntensity * fade), 60);
        list.Line(pts, piece.width, color.WithAlpha(p.intensity * fade), 61);
    }
}

}  // namespace slowshot
