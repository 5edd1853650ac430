#include "fx/backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace slowshot {
namespace {

using engine::Color;
using engine::Vec2;

// Pale and low in contrast: enemies, arrows and the red aim line are read against these.
constexpr Color kSkyTop{92, 136, 176, 255};
constexpr Color kSkyHorizon{190, 210, 218, 255};
constexpr Color kCloud{234, 239, 242, 255};
constexpr Color kFarRange{142, 162, 182, 255};
constexpr Color kNearRange{118, 148, 118, 255};
constexpr Color kCrown{88, 120, 92, 255};
constexpr Color kPine{76, 108, 86, 255};
constexpr Color kTrunk{98, 88, 74, 255};

constexpr int kSkyBands = 9;
constexpr float kSkyDepth = 9.0f;  // height of the gradient above the horizon, world units
// Extra world units drawn round the view, for trees and puffs that lean over their tile's edge.
constexpr float kMargin = 1.0f;

/// The backdrop's own seeded draws, so that no other draw of random numbers shifts the scenery
/// and the scenery shifts none of theirs.
class Rng {
public:
    explicit Rng(uint64_t seed) : source_(seed) {}
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(float p) { return Unit() < p; }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(source_.NextU32() % static_cast<uint32_t>(hiInclusive - lo + 1));
    }

private:
    float Unit() { return static_cast<float>(source_.NextU32() >> 8) / static_cast<float>(1u << 24); }
    engine::SeededRandomSource source_;
};

/// One octave of value noise: random heights every `spacing` units, joined straight (crags) or
/// eased (rolling hills).
struct Octave {
    float spacing;
    float lo;
    float hi;
    bool eased;
};

/// Heights every `step` units over `period`, wrapping so the last sample runs into the first.
std::vector<float> MakeProfile(Rng& rng, float period, float step, std::span<const Octave> octaves) {
    const int samples = static_cast<int>(std::lround(period / step));
    std::vector<float> heights(static_cast<size_t>(samples), 0.0f);
    for (const Octave& o : octaves) {
        const int knots = static_cast<int>(std::lround(period / o.spacing));
        std::vector<float> value(static_cast<size_t>(knots));
        for (float& v : value) v = rng.Range(o.lo, o.hi);
        for (int i = 0; i < samples; ++i) {
            const float u = static_cast<float>(i) * step / o.spacing;
            const int j = static_cast<int>(std::floor(u));
            float t = u - static_cast<float>(j);
            if (o.eased) t = t * t * (3.0f - 2.0f * t);
            const float a = value[static_cast<size_t>(j % knots)];
            const float b = value[static_cast<size_t>((j + 1) % knots)];
            heights[static_cast<size_t>(i)] += a + (b - a) * t;
        }
    }
    return heights;
}

/// Cuts a wrapped profile into `tiles` tiles whose end points meet, so they join in any order
/// that keeps their sequence.
template <class TileT>
void CutIntoTiles(const std::vector<float>& heights, float step, int tiles, std::vector<TileT>& out) {
    const int perTile = static_cast<int>(heights.size()) / tiles;
    out.resize(static_cast<size_t>(tiles));
    for (int k = 0; k < tiles; ++k) {
        TileT& tile = out[static_cast<size_t>(k)];
        tile.ridge.reserve(static_cast<size_t>(perTile + 1));
        tile.lowest = heights[static_cast<size_t>(k * perTile)];
        for (int i = 0; i <= perTile; ++i) {
            const float h =
                heights[static_cast<size_t>((k * perTile + i) % static_cast<int>(heights.size()))];
            tile.ridge.push_back({static_cast<float>(i) * step, h});
            tile.lowest = std::min(tile.lowest, h);
        }
    }
}

/// Height of an evenly sampled ridge at local x.
float RidgeAt(const std::vector<Vec2>& ridge, float x) {
    const float step = ridge[1].x - ridge[0].x;
    const size_t i = std::min(static_cast<size_t>(std::max(0.0f, x / step)), ridge.size() - 2);
    const float t = (x - ridge[i].x) / step;
    return ridge[i].y + (ridge[i + 1].y - ridge[i].y) * t;
}

Color Mix(Color a, Color b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

int FloorDiv(float x, float w) { return static_cast<int>(std::floor(x / w)); }

size_t Wrap(int i, size_t n) {
    const int m = static_cast<int>(n);
    return static_cast<size_t>(((i % m) + m) % m);
}

/// Where a layer's origin sits in the world for a camera at `center`.
Vec2 LayerOffset(float parallax, Vec2 center) {
    return {center.x * (1.0f - parallax), Backdrop::kHorizonY + center.y * (1.0f - parallax)};
}

}  // namespace

Backdrop::Backdrop() {
    {
        Rng rng(0xFA2A46E5ull);
        far_.parallax = kFarParallax;
        far_.tileWidth = 24.0f;
        const int tiles = 5;
        const Octave octaves[] = {{6.0f, 1.4f, 4.4f, false}, {1.5f, -0.45f, 0.45f, false}};
        CutIntoTiles(MakeProfile(rng, far_.tileWidth * tiles, 0.5f, octaves), 0.5f, tiles, far_.tiles);
    }
    {
        Rng rng(0x4EA2411Cull);
        near_.parallax = kNearParallax;
        near_.tileWidth = 16.0f;
        const int tiles = 6;
        const Octave octaves[] = {{8.0f, 0.4f, 1.8f, true}, {2.0f, -0.2f, 0.2f, true}};
        CutIntoTiles(MakeProfile(rng, near_.tileWidth * tiles, 0.4f, octaves), 0.4f, tiles, near_.tiles);
        // A few small groves: trees stand in clusters more than alone.
        for (Tile& tile : near_.tiles) {
            const int groves = rng.Int(1, 2);
            for (int g = 0; g < groves; ++g) {
                float x = rng.Range(1.0f, near_.tileWidth - 3.0f);
                const int count = rng.Int(1, 3);
                for (int t = 0; t < count; ++t) {
                    const float height = rng.Range(0.7f, 1.25f);
                    tile.trees.push_back({{x, RidgeAt(tile.ridge, x) - 0.08f}, height, rng.Chance(0.5f)});
                    x += rng.Range(0.45f, 0.8f);
                }
            }
        }
    }
    {
        Rng rng(0xC10D5ull);
        clouds_.parallax = kCloudParallax;
        clouds_.tileWidth = 24.0f;
        clouds_.tiles.resize(4);
        for (Tile& tile : clouds_.tiles) {
            for (int c = 0; c < 2; ++c) {
                // Each cloud keeps to its own half of the tile so none overlap or cross an edge.
                const float half = clouds_.tileWidth * 0.5f;
                const float width = rng.Range(1.8f, 3.4f);
                const float left = half * static_cast<float>(c) + rng.Range(0.8f, half - width - 0.8f);
                const float bottom = rng.Range(2.8f, 5.0f);
                const int puffs = rng.Int(3, 5);
                float smallest = 1.0f;
                for (int p = 0; p < puffs; ++p) {
                    const float x = left + width * static_cast<float>(p) / static_cast<float>(puffs - 1);
                    // Bigger puffs in the middle give the cloud a domed top.
                    const float middle = 1.0f - std::abs(2.0f * static_cast<float>(p) / (puffs - 1) - 1.0f);
                    const float radius = rng.Range(0.32f, 0.45f) + 0.3f * middle;
                    smallest = std::min(smallest, radius);
                    tile.puffs.push_back({{x, bottom + radius}, radius});
                }
                // Fills the gaps between the puffs' feet: a flat underside.
                tile.bases.push_back({left, left + width, bottom, bottom + smallest});
            }
        }
    }
    scratch_.reserve(far_.tiles.front().ridge.size() + 2);
}

void Backdrop::Draw(engine::RenderList& list) {
    engine::View view = list.view;
    if (const engine::Camera* camera = engine::Camera::main()) view = camera->view();
    const float halfHeight = view.orthographicSize + kMargin;
    const float halfWidth = view.orthographicSize * engine::Camera::aspect() + kMargin;
    const Box box{view.center.x - halfWidth, view.center.x + halfWidth, view.center.y - halfHeight,
                  view.center.y + halfHeight};

    DrawSky(list, view, box);
    DrawClouds(list, LayerOffset(clouds_.parallax, view.center), box);
    DrawRidges(list, far_, LayerOffset(far_.parallax, view.center), box, kFarRange, BackdropOrder::kFarRange);
    DrawRidges(list, near_, LayerOffset(near_.parallax, view.center), box, kNearRange,
               BackdropOrder::kNearRange);
}

void Backdrop::DrawSky(engine::RenderList& list, const engine::View& view, const Box& box) {
    const float horizon = kHorizonY + view.center.y * (1.0f - kSkyParallax);
    const float band = kSkyDepth / kSkyBands;
    for (int k = 0; k < kSkyBands; ++k) {
        // The lowest band reaches down under the ground, the highest up past the view's top.
        const float bottom = k == 0 ? std::min(box.bottom, horizon) : horizon + band * static_cast<float>(k);
        const float top = k == kSkyBands - 1 ? std::max(box.top, horizon + kSkyDepth)
                                             : horizon + band * static_cast<float>(k + 1);
        if (top < box.bottom || bottom > box.top) continue;
        const Vec2 quad[] = {{box.left, bottom}, {box.right, bottom}, {box.right, top}, {box.left, top}};
        const float t = static_cast<float>(k) / static_cast<float>(kSkyBands - 1);
        list.Polygon(quad, Mix(kSkyHorizon, kSkyTop, t), BackdropOrder::kSky);
    }
}

void Backdrop::DrawRidges(engine::RenderList& list, const Layer& layer, Vec2 offset, const Box& box,
                          Color color, int order) {
    const float w = layer.tileWidth;
    const int first = FloorDiv(box.left - offset.x, w);
    const int last = FloorDiv(box.right - offset.x, w);
    for (int i = first; i <= last; ++i) {
        const Tile& tile = layer.tiles[Wrap(i, layer.tiles.size())];
        const Vec2 at{offset.x + static_cast<float>(i) * w, offset.y};
        // Filled down past the view's bottom, so a pit in the ground shows hillside, not sky.
        const float bottom = std::min(box.bottom, at.y + tile.lowest) - 1.0f;
        scratch_.clear();
        for (const Vec2& p : tile.ridge) scratch_.push_back(p + at);
        scratch_.push_back({at.x + w, bottom});
        scratch_.push_back({at.x, bottom});
        list.Polygon(scratch_, color, order);
        DrawTrees(list, tile, at);
    }
}

void Backdrop::DrawTrees(engine::RenderList& list, const Tile& tile, Vec2 at) {
    for (const Tree& tree : tile.trees) {
        const Vec2 base = tree.base + at;
        const float h = tree.height;
        const Vec2 trunk[] = {base, base + Vec2{0.0f, h * 0.45f}};
        list.Line(trunk, 0.09f, kTrunk, BackdropOrder::kTrees);
        if (tree.pine) {
            const std::array<Vec2, 3> lower{{{base.x - h * 0.3f, base.y + h * 0.22f},
                                             {base.x + h * 0.3f, base.y + h * 0.22f},
                                             {base.x, base.y + h * 0.8f}}};
            const std::array<Vec2, 3> upper{{{base.x - h * 0.22f, base.y + h * 0.5f},
                                             {base.x + h * 0.22f, base.y + h * 0.5f},
                                             {base.x, base.y + h * 1.05f}}};
            list.Polygon(lower, kPine, BackdropOrder::kTrees);
            list.Polygon(upper, kPine, BackdropOrder::kTrees);
        } else {
            list.Circle(base + Vec2{0.0f, h * 0.64f}, h * 0.3f, kCrown, true, BackdropOrder::kTrees);
        }
    }
}

void Backdrop::DrawClouds(engine::RenderList& list, Vec2 offset, const Box& box) {
    const float period = clouds_.tileWidth * static_cast<float>(clouds_.tiles.size());
    // Wrapped to one period: the tiles repeat, and a small number keeps float precision on long runs.
    offset.x +=
        static_cast<float>(std::fmod(engine::Time::time() * kCloudDrift, static_cast<double>(period)));
    const float w = clouds_.tileWidth;
    const int first = FloorDiv(box.left - offset.x, w);
    const int last = FloorDiv(box.right - offset.x, w);
    for (int i = first; i <= last; ++i) {
        const Tile& tile = clouds_.tiles[Wrap(i, clouds_.tiles.size())];
        const Vec2 at{offset.x + static_cast<float>(i) * w, offset.y};
        for (const Puff& puff : tile.puffs)
            list.Circle(puff.center + at, puff.radius, kCloud, true, BackdropOrder::kClouds);
        for (const CloudBase& b : tile.bases) {
            const Vec2 quad[] = {
                {at.x + b.left, at.y + b.bottom},
                {at.x + b.right, at.y + b.bottom},
                {at.x + b.right, at.y + b.top},
                {at.x + b.left, at.y + b.top},
            };
            list.Polygon(quad, kCloud, BackdropOrder::kClouds);
        }
    }
}

}  // namespace slowshot
