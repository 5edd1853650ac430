/*
 * Cuts a polygon outline into convex pieces small enough for Box2D. CutForColliders first tries
 * DecomposePolygon, which cleans the corners, rejects crossing edges, makes the winding
 * counter-clockwise, and then either keeps the outline whole or clips it into triangles and merges
 * them. If that fails, the convex hull goes through the same steps. The order matters: ear
 * clipping and merging rely on clean, simple, counter-clockwise input.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1. The ear and hull tests rest on
// this sign.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Corners that add nothing (repeats, straight-through points) are dropped; they would make
// zero-area ears and trip Box2D's hull.
std::vector<Vec2> Clean(std::span<const Vec2> points) {
    std::vector<Vec2> p;
    for (Vec2 v : points)
        if (p.empty() || (v - p.back()).SqrLength() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-12f) p.pop_back();
    bool changed = true;
    // Dropping one corner can straighten its neighbours, and the erase makes the inner loop step
    // over one corner, so passes repeat until nothing changes.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()];
            const Vec2 b = p[i];
            const Vec2 c = p[(i + 1) % p.size()];
            // Scaled by both edge lengths, so this limits the sine of the turn and works alike for
            // small and large outlines.
            if (std::fabs(Cross(a, b, c)) <= 1e-7f * (b - a).Length() * (c - b).Length()) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return p;
}

int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    const float v = Cross(a, b, c);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Only a bounding-box test, so it is valid only for a p already known to lie on the line through a
// and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    const int o1 = Orientation(p1, p2, q1), o2 = Orientation(p1, p2, q2);
    const int o3 = Orientation(q1, q2, p1), o4 = Orientation(q1, q2, p2);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, p2, q2)) ||
           (o3 == 0 && OnSegment(q1, q2, p1)) || (o4 == 0 && OnSegment(q1, q2, p2));
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a counter-clockwise triangle. Points on its border count as inside, so a corner
    // touching a candidate ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a clean, simple, counter-clockwise outline.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<Vec2>>& out) {
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        const size_t m = idx.size();
        for (size_t i = 0; i < m; ++i) {
            const Vec2 a = p[idx[(i + m - 1) % m]], b = p[idx[i]], c = p[idx[(i + 1) % m]];
            // A corner that turns right or runs straight cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (size_t k = 0; k < m && ear; ++k) {
                const Vec2 q = p[idx[k]];
                // Compared by value, so another corner at the same place as a, b or c does not
                // block the ear.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A full round without an ear would repeat forever, so give up; DecomposePolygon then
        // discards the triangles made so far. Otherwise each round removes one corner: six corners
        // give three ears and the final triangle.
        if (!clipped) return false;
    }
    if (Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return true;
}

// Joins neighbouring pieces while the union stays convex and small enough (fewer fixtures,
// fewer inner edges for rays to stop at).
void Merge(std::vector<std::vector<Vec2>>& pieces, size_t maxCorners) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& P = pieces[i];
                const auto& Q = pieces[j];
                for (size_t e = 0; e < P.size() && !merged; ++e) {
                    const Vec2 u = P[e], v = P[(e + 1) % P.size()];
                    auto it = std::find(Q.begin(), Q.end(), v);
                    if (it == Q.end()) continue;
                    const size_t qv = static_cast<size_t>(it - Q.begin());
                    // Both pieces run counter-clockwise, so a shared edge goes u to v in P and v
                    // to u in Q. Exact comparison works because corners are copied, not
                    // recomputed.
                    if (Q[(qv + 1) % Q.size()] != u) continue;
                    // P from v round to u, then Q's corners strictly between u and v.
                    std::vector<Vec2> joined;
                    for (size_t k = 0; k < P.size(); ++k) joined.push_back(P[(e + 1 + k) % P.size()]);
                    // Starts at 2 because Q's v and u are already in from P: two triangles give 3
                    // + 1 = 4 corners.
                    for (size_t k = 2; k < Q.size(); ++k) joined.push_back(Q[(qv + k) % Q.size()]);
                    joined = Clean(joined);
                    if (joined.size() > maxCorners || !IsConvex(joined)) continue;
                    pieces[i] = std::move(joined);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    // The erase shifts the pieces and invalidates Q, so all loops end and the
                    // search starts over.
                    merged = true;
                }
            }
    }
}

}  // namespace

float SignedArea2(std::span<const Vec2> p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

bool IsConvex(std::span<const Vec2> p) {
    if (p.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // Looks only at turn directions; an outline that winds round twice would pass, which is
        // why DecomposePolygon tests for crossings first.
        const int o = Orientation(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (o == 0) continue;
        if (sign == 0) sign = o;
        if (o != sign) return false;
    }
    return sign != 0;
}

std::vector<Vec2> ConvexHull(std::span<const Vec2> points) {
    std::vector<Vec2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Adds the upper chain after the lower one; t keeps it from popping lower corners. It ends on
    // the starting point again, which the resize drops. Points all on one line leave two.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

bool DecomposePolygon(std::span<const Vec2> points, size_t maxCorners, std::vector<std::vector<Vec2>>& out) {
    out.clear();
    std::vector<Vec2> p = Clean(points);
    if (p.size() < 3 || SelfIntersects(p)) return false;
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && p.size() <= maxCorners) {
        out.push_back(std::move(p));
        return true;
    }
    if (!Triangulate(p, out)) {
        out.clear();
        return false;
    }
    Merge(out, maxCorners);
    return !out.empty();
}

ConvexPieces CutForColliders(std::span<const Vec2> points) {
    constexpr size_t kMaxCorners = 8;  // Box2D's b2_maxPolygonVertices
    ConvexPieces cut;
    if (DecomposePolygon(points, kMaxCorners, cut.pieces)) return cut;
    const std::vector<Vec2> hull = ConvexHull(points);
    // For the bow tie (0,0), (1,1), (1,0), (0,1) the hull is the unit square, kept as one piece.
    // Points on one line give a hull under three corners, hence Empty.
    cut.outline = hull.size() >= 3 && DecomposePolygon(hull, kMaxCorners, cut.pieces)
                      ? ConvexPieces::Outline::Crossed
                      : ConvexPieces::Outline::Empty;
    return cut;
}

}  // namespace engine
