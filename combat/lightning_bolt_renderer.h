#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace slowshot {

/// The look of one bolt; what BulletLightningBoss hands to the renderer.
struct LightningBoltParams {
    engine::Vec2 start;
    engine::Vec2 end;
    int generation = 6;          ///< times the trunk is split at its midpoints (1..8)
    float chaosFactor = 0.15f;   ///< sideways jitter of each midpoint, fraction of the segment length
    float trunkWidth = 0.12f;    ///< world units
    float intensity = 1.0f;      ///< trunk alpha, 0..1
    float glowIntensity = 0.5f;  ///< glow alpha, 0..1
    float glowWidthMultiplier = 4.0f;
    float forkedness = 0.25f;       ///< chance per split of a side fork, 0..1
    float fadePercent = 0.15f;      ///< fraction of the lifetime spent fading in and out
    float growthMultiplier = 0.0f;  ///< 0: the bolt shows whole at once; 1: it grows over its lifetime
    float endWidthMultiplier = 2.0f;
    float delay = 0.0f;     ///< scaled seconds before it shows
    float lifeTime = 0.1f;  ///< scaled seconds it shows
};

/// A small lightning generator of our own: each bolt is a midpoint-displaced polyline (with a few
/// forks), generated once when handed over, shown after its delay for its lifetime, drawn as a
/// glow line under a trunk line. Points are kept in one reused buffer.
class LightningBoltRenderer : public engine::Component {
public:
    /// Replaces the bolts with `bolts`, shapes drawn from `random`.
    void SetBolts(const std::vector<LightningBoltParams>& bolts, engine::IRandomSource& random);
    /// Bolts handed over and not yet past their delay plus lifetime.
    size_t activeBolts() const;
    /// Points of bolt `index` (trunk first, then forks), world units.
    size_t boltCount() const { return bolts_.size(); }
    void Update() override;
    void Draw(engine::RenderList& list) override;
    SLOWSHOT_CLONEABLE(LightningBoltRenderer)

    engine::Color color{190, 215, 255, 255};

private:
    struct Piece {
        uint32_t first = 0;  // into points_
        uint32_t count = 0;
        uint32_t bolt = 0;
        float width = 0.0f;
    };
    struct Bolt {
        LightningBoltParams params;
    };
    void Generate(const LightningBoltParams& p, uint32_t boltIndex, engine::IRandomSource& random);

    std::vector<Bolt> bolts_;
    std::vector<Piece> pieces_;
    std::vector<engine::Vec2> points_;
    float elapsed_ = 0.0f;
};

}  // namespace slowshot
