/*
 * Turns a polygon outline into convex pieces for Box2D: SetPoints stores the corners and forgets
 * the old cut, and the next BuildShapes cuts them, warns about a bad outline and emits each piece
 * in body space.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) { SetPoints(std::move(points)); }

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    pieces_.reset();
    // A new outline may be reported again.
    reported_ = false;
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    // With a world, the cut comes from its shared store; without one, the collider cuts for
    // itself.
    if (!pieces_)
        pieces_ = world() ? world()->CutOutline(points_)
                          : std::make_shared<const ConvexPieces>(CutForColliders(points_));
    using Outline = ConvexPieces::Outline;
    if (pieces_->outline != Outline::Fine && !reported_) {
        reported_ = true;
        const std::string what = "polygon collider on '" + gameObject().name() + "': its outline of " +
                                 std::to_string(points_.size()) + " corners ";
        Log::Warning(what + (pieces_->outline == Outline::Crossed ? "crosses itself; its convex hull is used"
                                                                  : "encloses no area; it has no shape"));
    }
    const Vec2 o = offset();
    for (const auto& piece : pieces_->pieces) {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Polygon;
        p.count = static_cast<uint8_t>(piece.size());
        // The offset is added here, not before cutting, so colliders differing only in offset can
        // share a cut.
        for (size_t i = 0; i < piece.size(); ++i) p.points[i] = toBody.Apply(piece[i] + o);
        out.push_back(p);
    }
}

}  // namespace engine
