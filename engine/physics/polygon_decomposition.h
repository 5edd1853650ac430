#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Twice the signed area of a closed outline: positive counter-clockwise.
float SignedArea2(std::span<const Vec2> points);
/// Whether the outline turns one way only (collinear corners allowed).
bool IsConvex(std::span<const Vec2> points);
/// The convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points);
/// Cuts a simple polygon (either winding) into convex pieces of at most `maxCorners` corners,
/// each counter-clockwise. Returns false, leaving `out` empty, when the outline crosses itself or
/// has fewer than three distinct corners.
bool DecomposePolygon(std::span<const Vec2> points, size_t maxCorners, std::vector<std::vector<Vec2>>& out);

/// A collider outline cut for Box2D: its convex pieces of at most eight corners and what had to be
/// done to get them.
struct ConvexPieces {
    enum class Outline : uint8_t { Fine, Crossed, Empty };
    std::vector<std::vector<Vec2>> pieces;
    Outline outline = Outline::Fine;
};
/// Cuts `points` as a polygon collider needs: an outline that crosses itself gives its convex hull.
ConvexPieces CutForColliders(std::span<const Vec2> points);

}  // namespace engine
