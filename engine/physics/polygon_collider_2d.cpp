#include "engine/physics/polygon_collider_2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {
namespace {
constexpr size_t kMaxCorners = 8;  // Box2D's b2_maxPolygonVertices
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) { SetPoints(std::move(points)); }

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    pieces_.clear();
    if (!points_.empty() && !DecomposePolygon(points_, kMaxCorners, pieces_)) {
        std::vector<Vec2> hull = ConvexHull(points_);
        if (hull.size() >= 3) {
            Log::Warning("polygon collider: the outline of " + std::to_string(points_.size()) +
                         " corners crosses itself; its convex hull is used");
            DecomposePolygon(hull, kMaxCorners, pieces_);
        } else {
            Log::Warning("polygon collider: the outline of " + std::to_string(points_.size()) +
                         " corners encloses no area; it has no shape");
        }
    }
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    const Vec2 o = offset();
    for (const auto& piece : pieces_) {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Polygon;
        p.count = static_cast<uint8_t>(piece.size());
        for (size_t i = 0; i < piece.size(); ++i) p.points[i] = toBody.Apply(piece[i] + o);
        out.push_back(p);
    }
}

}  // namespace engine
