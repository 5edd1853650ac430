#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_decomposition.h"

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
    std::vector<Vec2> points_;
    // Cut when first built, shared with every collider of the same outline (a dropped weapon's
    // outline is cut once, not at every drop).
    mutable std::shared_ptr<const ConvexPieces> pieces_;
    mutable bool reported_ = false;  // the outline's problem is logged once, with the object's name
};

}  // namespace engine
