#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// Any simple polygon, convex or not, in either winding. Box2D takes convex pieces of at most
/// eight corners, so a larger or concave outline is cut into triangles; an outline that crosses
/// itself is replaced by its convex hull; either problem is logged (once) when the shape is built.
class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {});
    SLOWSHOT_CLONEABLE(PolygonCollider2D)

    /// Corners in local units.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    enum class Outline : uint8_t { Fine, Crossed, Empty };

    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;  // convex, in local units
    Outline outline_ = Outline::Fine;
    mutable bool reported_ = false;  // the outline's problem is logged once, with the object's name
};

}  // namespace engine
