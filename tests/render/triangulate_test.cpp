/*
 * Checks TriangulatePolygon, which turns an outline into triples of indexes into its points. The
 * helpers below work out area and containment on their own, so the main test needs no list of
 * expected triangles: it checks their winding, their centres and the sum of their areas against
 * the outline. The other tests feed it repeated, flat or self-crossing points, where less can be
 * promised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/backend_sdl_draw.h"

namespace engine {
namespace {

// Shoelace formula: adds the cross products of neighbouring corners, with j trailing i and
// starting at the last point to close the outline. The sign tells the winding: the 2 by 2 square
// gives 4 counter-clockwise and -4 clockwise.
float Area(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return a * 0.5f;
}

// Signed in the same way as Area(), so the product of the two is positive when the windings agree.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a) * 0.5f; }

// Even-odd rule: follows a ray from q to the right and flips the answer at each edge it crosses.
// Comparing both ends with the same strict test counts a shared corner once and skips level edges,
// which would otherwise divide by zero.
bool Inside(const std::vector<Vec2>& poly, Vec2 q) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > q.y) != (poly[j].y > q.y) &&
            q.x < (poly[j].x - poly[i].x) * (q.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

TEST(TriangulatePolygon, TrianglesExactlyCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
        // A fan from the first point of these would cover the notch.
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
        {"ground with a pit", {{0, 0}, {10, 0}, {10, 3}, {7, 3}, {6, 1}, {4, 1}, {3, 3}, {0, 3}}},
        {"comb clockwise",
         {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 1}, {4, 1}, {4, 3}, {5, 3}, {5, 0}}},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices, scratch;
        TriangulatePolygon(c.points, indices, scratch);
        // Points that clipping leaves in a straight row are dropped, so there may be fewer.
        ASSERT_FALSE(indices.empty());
        // A simple outline of n points splits into n - 2 triangles: the L shape has 6, so at most
        // 4 triangles or 12 indexes.
        ASSERT_LE(indices.size(), 3 * (c.points.size() - 2));
        ASSERT_EQ(indices.size() % 3, 0u);
        const float polyArea = Area(c.points);
        float sum = 0.0f;
        for (size_t t = 0; t < indices.size(); t += 3) {
            Vec2 a = c.points[indices[t]], b = c.points[indices[t + 1]], d = c.points[indices[t + 2]];
            float area = TriangleArea(a, b, d);
            // Same winding as the outline and inside it: no triangle flips over or fills a notch.
            EXPECT_GT(area * polyArea, 0.0f) << "triangle " << t / 3;
            EXPECT_TRUE(Inside(c.points, (a + b + d) / 3.0f)) << "triangle " << t / 3;
            sum += area;
        }
        // A gap would make the sum too small and an overlap too large.
        EXPECT_NEAR(sum, polyArea, 1e-4f);
    }
}

TEST(TriangulatePolygon, SkipsRepeatedAndCollinearPoints) {
    // The start is doubled, (1, 0) lies on a straight edge and the last point closes the outline
    // again; what remains is a 2 by 2 square of area 4.
    const std::vector<Vec2> points = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    std::vector<int> indices, scratch;
    TriangulatePolygon(points, indices, scratch);
    float sum = 0.0f;
    for (size_t t = 0; t < indices.size(); t += 3)
        sum += std::fabs(TriangleArea(points[indices[t]], points[indices[t + 1]], points[indices[t + 2]]));
    EXPECT_NEAR(sum, 4.0f, 1e-5f);
}

TEST(TriangulatePolygon, NothingToFillGivesNoTriangles) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    };
    // Either there are fewer than three points or they enclose no area; the result must be empty,
    // not a set of flat triangles.
    const Case cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"a line", {{0, 0}, {1, 0}, {2, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices, scratch;
        TriangulatePolygon(c.points, indices, scratch);
        EXPECT_TRUE(indices.empty());
    }
}

TEST(TriangulatePolygon, SelfCrossingOutlineStillFinishes) {
    // The edge from (0, 0) to (2, 2) crosses the one from (2, 0) to (0, 2), so there is no plain
    // inside to compare with. The test asks only that the call returns and gives whole triples of
    // valid indexes.
    const std::vector<Vec2> bowtie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {1, -1}};
    std::vector<int> indices, scratch;
    TriangulatePolygon(bowtie, indices, scratch);
    EXPECT_EQ(indices.size() % 3, 0u);
    for (int i : indices) {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, static_cast<int>(bowtie.size()));
    }
}

}  // namespace
}  // namespace engine
