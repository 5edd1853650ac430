/*
 * Checks the cutting of outlines into convex pieces as plain geometry, with no engine or physics
 * world running. A table of outlines goes through one loop that compares the result flag, the
 * number of pieces and their total area, then the size, convexity and winding of each piece. The
 * hull of a crossed outline is checked on its own.
 */
#include "engine/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec2;

// SignedArea2 gives twice the signed area, hence the half. A clockwise piece would count as
// negative, so a wrongly wound piece also spoils the sum.
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0.0f;
    for (const auto& p : pieces) a += engine::SignedArea2(p) * 0.5f;
    return a;
}

std::vector<Vec2> RegularPolygon(int corners, float radius) {
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i) {
        const float t = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return p;
}

struct Case {
    const char* name;
    std::vector<Vec2> outline;
    bool ok;
    size_t minPieces;
    size_t maxPieces;
    float area;
};

TEST(PolygonDecomposition, CutsOutlinesIntoConvexCounterClockwisePiecesOfTheSameArea) {
    // Ten triangles with two sides of 1 and 36 degrees between them: 0.5 * 10 * sin(36°), about
    // 2.94.
    const float decagon = 0.5f * 10 * std::sin(2.0f * engine::kPi / 10);
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1, 1, 1.0f},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 1, 1, 1.0f},
        {"closing corner repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true, 1, 1, 1.0f},
        {"corner on a straight side", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 1, 1, 2.0f},
        {"decagon: too many corners for one piece", RegularPolygon(10, 1), true, 2, 8, decagon},
        {"L", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, true, 2, 4, 7.0f},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, true, 3, 6, 7.0f},
        {"bow tie crosses itself", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, 0, 0, 0.0f},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, false, 0, 0, 0.0f},
        {"two corners", {{0, 0}, {1, 0}}, false, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vec2>> pieces;
        // Pieces may have at most 8 corners, so the decagon needs two or more. A wrong flag ends
        // the whole test here, and later cases do not run.
        ASSERT_EQ(engine::DecomposePolygon(c.outline, 8, pieces), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(engine::IsConvex(p));
            EXPECT_GT(engine::SignedArea2(p), 0.0f);
        }
    }
}

TEST(PolygonDecomposition, HullOfACrossedOutline) {
    // The last point lies inside the unit square of the other four, so the hull must drop it and
    // keep an area of 1.
    const std::vector<Vec2> bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
    const auto hull = engine::ConvexHull(bowTie);
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_NEAR(engine::SignedArea2(hull) * 0.5f, 1.0f, 1e-6f);
}

}  // namespace
