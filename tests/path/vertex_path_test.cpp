/*
 * Checks the conversion of Bezier paths into lists of vertices with lengths, and the queries made
 * on them. A BezierPath is built from anchors and controls, a VertexPath samples it, and callers
 * then ask for a point, direction, normal or rotation by distance or by time, or for the closest
 * place to a given point. Straight lines give exact expectations, quarter and full circles give
 * known ones within a tolerance, and a long wavy path is compared with a brute-force search. The
 * last tests cover the rules for building and closing a BezierPath.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "path_test_support.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Vec2;
using engine::Vec3;
using engine::VertexPath;
using path_test::MakeCircle;
using path_test::MakeQuarterCircle;

constexpr float kPi = engine::kPi;

// The tolerance holds for each axis on its own, so the distance between the two points may be
// somewhat larger than it.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The flat version serves directions and normals, which have no depth.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(VertexPathLine, LengthAndPointsAreExact) {
    const VertexPath line(BezierPath::Line({0, 0, 0}, {10, 0, 0}));
    EXPECT_EQ(line.vertexCount(), 2u);  // a straight segment needs no vertex in between
    EXPECT_EQ(line.length(), 10.0f);
    // Exact comparison is meant: with just two vertices at 0 and 10, the fractions 0.25, 0.75 and
    // 0.5 lose nothing in float.
    EXPECT_EQ(line.GetPointAtDistance(2.5f, EndOfPathInstruction::Stop), Vec3(2.5f, 0, 0));
    EXPECT_EQ(line.GetPointAtDistance(7.5f, EndOfPathInstruction::Stop), Vec3(7.5f, 0, 0));
    EXPECT_EQ(line.GetPointAtTime(0.5f, EndOfPathInstruction::Stop), Vec3(5, 0, 0));

    const VertexPath slanted(BezierPath::Line({1, 2, 0}, {4, 6, 0}));
    // The line covers 3 in x and 4 in y, so it is 5 long; half of that lies at (1 + 1.5, 2 + 2).
    EXPECT_FLOAT_EQ(slanted.length(), 5.0f);
    ExpectNear(slanted.GetPointAtDistance(2.5f, EndOfPathInstruction::Stop), {2.5f, 4.0f, 0.0f}, 1e-6f);
}

TEST(VertexPathLine, DepthIsCarriedButNotMeasured) {
    const VertexPath line(BezierPath::Line({0, 0, 0}, {3, 4, 8}));
    // With z counted, the length would be about 9.43. It is measured in x and y alone, and z is
    // interpolated by the same fraction: half-way along, 8 becomes 4.
    EXPECT_FLOAT_EQ(line.length(), 5.0f);
    ExpectNear(line.GetPointAtDistance(2.5f, EndOfPathInstruction::Stop), {1.5f, 2.0f, 4.0f}, 1e-6f);
}

TEST(VertexPathLine, EndInstructionAppliesToDistance) {
    const VertexPath line(BezierPath::Line({0, 0, 0}, {10, 0, 0}));
    struct Case {
        const char* name;
        float distance;
        EndOfPathInstruction end;
        float expectedX;
    };
    // The distance is folded as a fraction of the length 10. For 25, Reverse sees 2.5, which is
    // 0.5 into a new round trip, so x = 5; for -3, Loop gives 0.7, so x = 7.
    const Case cases[] = {
        {"loop 12 is 2", 12.0f, EndOfPathInstruction::Loop, 2.0f},
        {"loop -3 is 7", -3.0f, EndOfPathInstruction::Loop, 7.0f},
        {"loop at the length is the start", 10.0f, EndOfPathInstruction::Loop, 0.0f},
        {"reverse 12 is 8", 12.0f, EndOfPathInstruction::Reverse, 8.0f},
        {"reverse 25 is 5", 25.0f, EndOfPathInstruction::Reverse, 5.0f},
        {"stop 12 is the end", 12.0f, EndOfPathInstruction::Stop, 10.0f},
        {"stop -3 is the start", -3.0f, EndOfPathInstruction::Stop, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(line.GetPointAtDistance(c.distance, c.end).x, c.expectedX, 1e-5f);
    }
}

TEST(VertexPathLine, ReachesEndOnlyWithStopAtOrPastTheLength) {
    const VertexPath line(BezierPath::Line({0, 0, 0}, {10, 0, 0}));
    struct Case {
        const char* name;
        float distance;
        EndOfPathInstruction end;
        bool expected;
    };
    // The test is inclusive at the length. Loop and Reverse never arrive, as they carry on past
    // the end.
    const Case cases[] = {
        {"stop short of the end", 9.99f, EndOfPathInstruction::Stop, false},
        {"stop at the end", 10.0f, EndOfPathInstruction::Stop, true},
        {"stop past the end", 12.0f, EndOfPathInstruction::Stop, true},
        {"loop past the end", 12.0f, EndOfPathInstruction::Loop, false},
        {"reverse at the end", 10.0f, EndOfPathInstruction::Reverse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line.ReachesEnd(c.distance, c.end), c.expected);
    }
}

TEST(VertexPathCorner, AnchorsAreKeptExactly) {
    BezierPath path({0, 0, 0});
    // Controls at one and two thirds of the way make the segment a straight line walked evenly, so
    // the exact lengths 4 and 3 are known.
    path.AddSegment({4.0f / 3, 0, 0}, {8.0f / 3, 0, 0}, {4, 0, 0});
    path.AddSegment({4, 1, 0}, {4, 2, 0}, {4, 3, 0});
    const VertexPath corner(path);
    EXPECT_FLOAT_EQ(corner.length(), 7.0f);
    // Distance 4 is the anchor between the two segments. The exact comparison shows that the
    // corner itself is a vertex and has not been cut off by sampling.
    EXPECT_EQ(corner.GetPointAtDistance(4.0f, EndOfPathInstruction::Stop), Vec3(4, 0, 0));
    ExpectNear(corner.GetPointAtDistance(5.5f, EndOfPathInstruction::Stop), {4, 1.5f, 0}, 1e-6f);
    // Directions are sampled away from the corner, one on each leg, because at the corner the
    // heading turns from +x to +y.
    ExpectNear(corner.GetDirectionAtDistance(2.0f, EndOfPathInstruction::Stop), {1, 0}, 1e-3f);
    ExpectNear(corner.GetDirectionAtDistance(6.9f, EndOfPathInstruction::Stop), {0, 1}, 1e-3f);
}

TEST(VertexPathDirection, ControlsOnTheirAnchorsStillGiveADirection) {
    // Both controls sit on the anchors, so the curve's derivative is zero at each end.
    BezierPath path({0, 0, 0});
    path.AddSegment({0, 0, 0}, {10, 0, 0}, {10, 0, 0});
    const VertexPath line(path);
    // A direction taken from the derivative alone would have length zero here. The expected answer
    // is the heading along the line, a unit vector at both ends.
    ExpectNear(line.GetDirectionAtTime(0.0f, EndOfPathInstruction::Stop), {1, 0}, 1e-6f);
    ExpectNear(line.GetDirectionAtTime(1.0f, EndOfPathInstruction::Stop), {1, 0}, 1e-6f);
}

TEST(VertexPathCurve, QuarterCircleLengthDirectionAndNormal) {
    const float r = 2.0f;
    const VertexPath arc(MakeQuarterCircle(r));
    // A quarter of a circle with radius 2 is 3.1416 long. The tolerance leaves room both for the
    // Bezier curve, which is close to a circle but not one, and for the chords between vertices.
    EXPECT_NEAR(arc.length(), kPi * r / 2, 2e-3f);
    const float half = arc.length() / 2;
    const float s = r / std::sqrt(2.0f);
    ExpectNear(arc.GetPointAtDistance(half, EndOfPathInstruction::Stop), {s, s, 0}, 2e-3f);
    // Rotation is the angle of the travel direction in degrees: 90 at the start, 180 at the end,
    // and so 135 half-way.
    EXPECT_NEAR(arc.GetRotationAtDistance(half, EndOfPathInstruction::Stop), 135.0f, 0.5f);
    // Counter-clockwise travel: up at the start, left at the end; the normal points at the centre.
    ExpectNear(arc.GetDirectionAtDistance(0.0f, EndOfPathInstruction::Stop), {0, 1}, 1e-3f);
    // The normal is the direction turned a quarter turn counter-clockwise: (0, 1) becomes (-1, 0)
    // here, and (-1, 0) becomes (0, -1) at the end.
    ExpectNear(arc.GetNormalAtDistance(0.0f, EndOfPathInstruction::Stop), {-1, 0}, 1e-3f);
    EXPECT_NEAR(arc.GetRotationAtDistance(arc.length(), EndOfPathInstruction::Stop), 180.0f, 0.1f);
    ExpectNear(arc.GetNormalAtTime(1.0f, EndOfPathInstruction::Stop), {0, -1}, 1e-3f);
}

TEST(VertexPathCurve, CoarserSettingsKeepFewerVerticesAndTheLength) {
    const BezierPath bezier = MakeQuarterCircle(2.0f);
    const VertexPath fine(bezier);
    const VertexPath coarseAngle(bezier, 5.0f);
    // The default angle error is passed on purpose, so that the spacing of 0.5 is the one thing
    // that differs from the fine path.
    const VertexPath spaced(bezier, VertexPath::kDefaultMaxAngleError, 0.5f);
    EXPECT_LT(coarseAngle.vertexCount(), fine.vertexCount());
    EXPECT_LT(spaced.vertexCount(), fine.vertexCount());
    // Fewer vertices cut the curve with longer chords, which shortens the path slightly; the loss
    // has to stay within 0.02.
    EXPECT_NEAR(coarseAngle.length(), fine.length(), 0.02f);
    // Every gap between vertices honours the spacing, except the last one before the end anchor.
    const auto& cum = spaced.cumulativeLengths();
    for (size_t i = 1; i + 1 < cum.size(); ++i) EXPECT_GE(cum[i] - cum[i - 1], 0.5f - 1e-5f);
}

TEST(VertexPathCurve, TimesRunFromZeroToOneByDistance) {
    const VertexPath arc(MakeQuarterCircle(2.0f));
    const auto& times = arc.times();
    const auto& cum = arc.cumulativeLengths();
    // With two vertices the loop below would check nothing but the fixed ends.
    ASSERT_GT(times.size(), 2u);
    EXPECT_EQ(times.front(), 0.0f);
    // The ends are exact, not close, so any time from 0 to 1 lies between two vertices.
    EXPECT_EQ(times.back(), 1.0f);
    for (size_t i = 1; i < times.size(); ++i) {
        // Strictly rising times mean that no two vertices coincide, so interpolating within a gap
        // has a width above zero to divide by.
        EXPECT_GT(times[i], times[i - 1]);
        EXPECT_NEAR(times[i], cum[i] / arc.length(), 1e-6f);
    }
}

TEST(VertexPathClosest, OnAStraightLineItIsTheFootOfThePerpendicular) {
    const VertexPath line(BezierPath::Line({0, 0, 0}, {10, 0, 0}));
    const engine::PathProjection p = line.GetClosest({3, 5, 0});
    EXPECT_EQ(p.point, Vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(p.time, 0.3f);
    // PathProjection.distance is measured along the path from its start, so it is 3; it is not the
    // 5 that separates the query from the line.
    EXPECT_FLOAT_EQ(p.distance, 3.0f);
    // A query beyond an end gets that end, since the foot of the perpendicular would lie outside
    // the line.
    EXPECT_EQ(line.GetClosestPointOnPath({-4, -1, 0}), Vec3(0, 0, 0));
    EXPECT_EQ(line.GetClosestTimeOnPath({14, 2, 0}), 1.0f);
}

TEST(VertexPathClosest, OnACurve) {
    const float r = 2.0f;
    const VertexPath arc(MakeQuarterCircle(r));
    const float s = r / std::sqrt(2.0f);
    struct Case {
        const char* name;
        Vec3 query;
        Vec3 point;
        float time;
    };
    // The second entry differs from the first in z alone and expects the same place, so depth
    // plays no part in the search. The last two lie past the ends of the arc and are held there.
    const Case cases[] = {
        {"outside the middle", {3, 3, 0}, {s, s, 0}, 0.5f},
        {"outside the middle, another depth", {3, 3, -7}, {s, s, 0}, 0.5f},
        {"near the start", {2.5f, -0.1f, 0}, {r, 0, 0}, 0.0f},
        {"beyond the end", {-1, 5, 0}, {0, r, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(arc.GetClosestPointOnPath(c.query), c.point, 3e-3f);
        EXPECT_NEAR(arc.GetClosestTimeOnPath(c.query), c.time, 2e-3f);
        // Distance along the path is the time multiplied by the length, so both answers have to
        // agree.
        EXPECT_NEAR(arc.GetClosestDistanceAlongPath(c.query), c.time * arc.length(), 4e-3f);
    }
}

TEST(VertexPathClosest, RoundTripsWithPointAtDistance) {
    const VertexPath arc(MakeQuarterCircle(3.0f));
    // The arc is about 4.71 long, so these distances lie inside it. A point taken from the path is
    // its own closest point, and the search has to return the distance it came from.
    for (float d : {0.3f, 1.7f, 3.9f}) {
        SCOPED_TRACE(d);
        const Vec3 p = arc.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        EXPECT_NEAR(arc.GetClosestDistanceAlongPath(p), d, 1e-4f);
    }
}

TEST(VertexPathClosest, AgreesWithAFullScanOnALongPath) {
    // Long enough for the search to skip whole runs of vertices.
    BezierPath bezier({0, 0, 0});
    for (int i = 1; i <= 40; ++i) {
        const float x = 3.0f * i, y = (i % 2 ? 2.0f : -2.0f);
        // The anchors alternate between y = 1 and y = -1, three apart in x, and the controls swing
        // to the other side. This makes many bends where a distant run of vertices might wrongly
        // be ruled out.
        bezier.AddSegment({x - 2.0f, -y, 0}, {x - 1.0f, y, 0}, {x, y * 0.5f, 0});
    }
    const VertexPath path(bezier);
    // Makes sure the path has enough vertices for the skipping to take place at all.
    ASSERT_GT(path.vertexCount(), 200u);
    const auto& pts = path.points();
    uint32_t seed = 7;
    for (int q = 0; q < 300; ++q) {
        // A small generator with unsigned wrap-around gives the same queries on each run, so a
        // failure can be repeated. x runs from -5 to just under 125 and y from -6 to just under 6,
        // which reaches past the path on all sides.
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed % 13000) / 100.0f - 5.0f;
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed % 1200) / 100.0f - 6.0f;
        float bestSqr = 1e30f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 a = pts[i].xy(), ab = pts[i + 1].xy() - a;
            // The query is projected onto the chord between two vertices, and the fraction is
            // clamped so that the nearest point stays on the chord.
            const float u = engine::Clamp01(Vec2::Dot(Vec2{x, y} - a, ab) / ab.SqrLength());
            bestSqr = std::min(bestSqr, (a + ab * u - Vec2{x, y}).SqrLength());
        }
        const Vec3 found = path.GetClosestPointOnPath({x, y, 0});
        // Distances are compared, not points, because two places on a bend can be equally near and
        // either would be right.
        EXPECT_NEAR((found.xy() - Vec2{x, y}).SqrLength(), bestSqr, 1e-4f) << x << ", " << y;
    }
}

TEST(VertexPathClosed, EndsWhereItStartsAndLoopsSmoothly) {
    const float r = 2.0f;
    const VertexPath circle(MakeCircle(r));
    EXPECT_TRUE(circle.closed());
    // The full circumference for radius 2 is about 12.57; the allowance is four times that of the
    // quarter arc, within rounding.
    EXPECT_NEAR(circle.length(), 2 * kPi * r, 8e-3f);
    ExpectNear(circle.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), {r, 0, 0}, 1e-6f);
    // The seam between the last segment and the first has the tangent of a circle.
    ExpectNear(circle.GetDirectionAtTime(0.0f, EndOfPathInstruction::Stop), {0, 1}, 1e-3f);
    // The seam is both the start and the end: the start wins.
    EXPECT_EQ(circle.GetClosestTimeOnPath({r + 1, 0, 0}), 0.0f);
    // One unit past the full length has to be the same place as one unit from the start.
    ExpectNear(circle.GetPointAtDistance(circle.length() + 1.0f, EndOfPathInstruction::Loop),
               circle.GetPointAtDistance(1.0f, EndOfPathInstruction::Loop), 1e-4f);
}

TEST(VertexPathZeroLength, QueriesReturnTheStartAndNeverNaN) {
    struct Case {
        const char* name;
        BezierPath path;
    };
    const Vec3 p{2, 3, 1};
    // The last entry has seven points, the first anchor and three more for each of two segments,
    // all in one place; so neither more segments nor more points may keep extra vertices.
    const Case cases[] = {
        {"one anchor at the origin", BezierPath()},
        {"one anchor", BezierPath(p)},
        {"a line to itself", BezierPath::Line(p, p)},
        {"two segments in one spot", *BezierPath::FromPoints({p, p, p, p, p, p, p}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VertexPath path(c.path);
        // The first anchor is taken from the source path, so the default path without a given
        // point is checked in the same way.
        const Vec3 start = c.path.points().front();
        EXPECT_EQ(path.length(), 0.0f);
        EXPECT_EQ(path.vertexCount(), 1u);
        for (EndOfPathInstruction end :
             {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
            // With a length of 0, turning a distance into a time would divide by zero. Exact
            // comparison also catches a NaN, which equals nothing.
            EXPECT_EQ(path.GetPointAtDistance(5.0f, end), start);
            EXPECT_EQ(path.GetPointAtTime(0.7f, end), start);
            EXPECT_EQ(path.TimeAtDistance(5.0f, end), 0.0f);
            // With no direction of travel, +x is used, and the normal (0, 1) and rotation 0 below
            // are the ones that fit it.
            EXPECT_EQ(path.GetDirectionAtDistance(5.0f, end), Vec2(1, 0));
            EXPECT_EQ(path.GetNormalAtDistance(5.0f, end), Vec2(0, 1));
            EXPECT_EQ(path.GetRotationAtDistance(5.0f, end), 0.0f);
        }
        const engine::PathProjection q = path.GetClosest({9, 9, 9});
        EXPECT_EQ(q.point, start);
        EXPECT_EQ(q.time, 0.0f);
        EXPECT_EQ(q.distance, 0.0f);
        // A follower on a path in one spot has arrived; only Stop reports it.
        EXPECT_TRUE(path.ReachesEnd(0.0f, EndOfPathInstruction::Stop));
        EXPECT_FALSE(path.ReachesEnd(0.0f, EndOfPathInstruction::Loop));
    }
    // A default-constructed path has no source at all, and still answers with length 0 and the
    // origin.
    const VertexPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.GetPointAtDistance(1.0f, EndOfPathInstruction::Loop), Vec3());
}

TEST(BezierPathFromPoints, ChecksTheLayout) {
    struct Case {
        const char* name;
        size_t count;
        bool closed;
        bool valid;
    };
    // An open path needs 3n + 1 points: one anchor, then two controls and an anchor per segment. A
    // closed one needs 3n, as its last segment returns to the first anchor. So 7 open and 6 closed
    // both make two segments, while 5 open and 4 closed leave a point over.
    const Case cases[] = {
        {"open, one anchor", 1, false, true},        {"open, one segment", 4, false, true},
        {"open, two segments", 7, false, true},      {"open, empty", 0, false, false},
        {"open, a stray control", 5, false, false},  {"closed, one segment", 3, true, true},
        {"closed, two segments", 6, true, true},     {"closed, one anchor only", 1, true, false},
        {"closed, a stray control", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The points are all the same, so the result depends on the count and the closed flag.
        const auto path = BezierPath::FromPoints(std::vector<Vec3>(c.count, Vec3{1, 2, 0}), c.closed, &error);
        EXPECT_EQ(path.has_value(), c.valid);
        // The error text is filled exactly when the path is refused.
        EXPECT_EQ(error.empty(), c.valid) << error;
        if (path) {
            EXPECT_EQ(path->segmentCount(), c.closed ? c.count / 3 : (c.count - 1) / 3);
        }
    }
}

TEST(BezierPathFromPoints, RefusesANonFiniteCoordinate) {
    std::string error;
    const auto path =
        BezierPath::FromPoints({{0, 0, 0}, {1, 0, 0}, {2, std::nanf(""), 0}, {3, 0, 0}}, false, &error);
    EXPECT_FALSE(path.has_value());
    // The index counts from 0 over anchors and controls together, so the NaN in the third point is
    // reported as point 2.
    EXPECT_NE(error.find("point 2"), std::string::npos) << error;
}

TEST(BezierPathEdit, ClosedPathsRefuseMoreSegments) {
    BezierPath path({0, 0, 0});
    EXPECT_TRUE(path.AddSegment({1, 0, 0}, {2, 0, 0}, {3, 0, 0}));
    EXPECT_TRUE(path.Close({3, 1, 0}, {0, 1, 0}));
    // After Close the path has no open end to continue from, so both a further segment and a
    // second Close return false.
    EXPECT_FALSE(path.AddSegment({4, 0, 0}, {5, 0, 0}, {6, 0, 0}));
    EXPECT_FALSE(path.Close({0, 0, 0}, {0, 0, 0}));
    // One added segment and the closing one make 2; the refused calls left the path unchanged in
    // this count.
    EXPECT_EQ(path.segmentCount(), 2u);
    EXPECT_EQ(path.Segment(1)[3], Vec3(0, 0, 0));  // the closing segment returns to the first anchor
}

}  // namespace
