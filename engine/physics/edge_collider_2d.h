#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// An open polyline (ground, walls). Solid from both sides, and ray casts see it from both
/// sides; it encloses nothing, so point and area overlaps never report it.
class EdgeCollider2D : public Collider2D {
public:
    explicit EdgeCollider2D(std::vector<Vec2> points = {}) : points_(std::move(points)) {}
    SLOWSHOT_CLONEABLE(EdgeCollider2D)

    /// Vertices in local units, at least two.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
