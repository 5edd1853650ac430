#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
struct View;
}

namespace slowshot {

/// Draw orders of the backdrop, far to near; all of them under the map's ground.
struct BackdropOrder {
    static constexpr int kSky = -100;
    static constexpr int kClouds = -90;
    static constexpr int kFarRange = -80;
    static constexpr int kNearRange = -70;
    static constexpr int kTrees = -60;
};

/// The scenery behind a level: a banded sky, drifting clouds, a far mountain range and nearer
/// wooded hills, each scrolling with the camera at its own parallax factor (the share of the
/// camera's motion seen on screen: 0 stays put, 1 moves with the map).
///
/// The shapes come from fixed seeds, not the game's random source, so runs repeat exactly. They
/// are made once, as a few tiles per layer that repeat along x; a frame draws only the tiles under
/// the camera and allocates nothing once warm.
class Backdrop : public engine::Component {
public:
    /// World height of the horizon the ranges stand on, as seen from a camera at y = 0 (where the
    /// maps lay their ground).
    static constexpr float kHorizonY = -0.5f;

    static constexpr float kSkyParallax = 0.02f;
    static constexpr float kCloudParallax = 0.06f;
    static constexpr float kFarParallax = 0.15f;
    static constexpr float kNearParallax = 0.4f;
    /// Cloud drift, world units per scaled second.
    static constexpr float kCloudDrift = 0.18f;

    Backdrop();

    /// Draws through the main camera, or through `list.view` when there is none.
    void Draw(engine::RenderList& list) override;

private:
    struct Tree {
        engine::Vec2 base;
        float height = 1.0f;
        bool pine = false;
    };
    struct Puff {
        engine::Vec2 center;
        float radius = 0.5f;
    };
    /// The flat underside of a cloud, under its puffs.
    struct CloudBase {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    /// One repeating piece of a layer, in the layer's space: x from 0 to the tile width, y above
    /// the horizon.
    struct Tile {
        std::vector<engine::Vec2> ridge;  ///< left to right; empty for the clouds
        float lowest = 0.0f;              ///< lowest ridge point
        std::vector<Tree> trees;
        std::vector<Puff> puffs;
        std::vector<CloudBase> bases;
    };
    struct Layer {
        float parallax = 0.0f;
        float tileWidth = 1.0f;
        std::vector<Tile> tiles;
    };
    /// A world rectangle.
    struct Box {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    void DrawSky(engine::RenderList& list, const engine::View& view, const Box& box);
    void DrawRidges(engine::RenderList& list, const Layer& layer, engine::Vec2 offset, const Box& box,
                    engine::Color color, int order);
    void DrawTrees(engine::RenderList& list, const Tile& tile, engine::Vec2 at);
    void DrawClouds(engine::RenderList& list, engine::Vec2 offset, const Box& box);

    Layer clouds_;
    Layer far_;
    Layer near_;
    std::vector<engine::Vec2> scratch_;  // reused for every polygon a frame draws
};

}  // namespace slowshot
