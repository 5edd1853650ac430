/*
 * Drives the player's aim line by hand: a test places trigger boxes, gives OnUpdate a start and a
 * direction, then reads the drawn points, the notices the targets logged or the markers. The line
 * remembers the targets it crossed from one update to the next, so successive calls build on each
 * other and a notice goes out only on a change. Switching the line off sends the outs still owed
 * and clears points and markers. Destroyed targets leave the scene at the end of a frame, so a
 * test that destroys one must step before it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/player_gun_line.h"
#include "engine/render/render_list.h"
#include "gun_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;

class GunLineTest : public GunTest {
protected:
    GunLineTest() {
        line = &engine::GameObject::Create("line").AddComponent<slowshot::PlayerGunLine>();
        // The two masks split the work: a box on the Iris layer bends the line, and a box on the
        // Enemy layer hears about it.
        line->maskLine = engine::Layers::GetMask({slowshot::StrLayer::Iris});
        line->maskTarget = engine::Layers::GetMask({slowshot::StrLayer::Enemy});
        line->length = 10.0f;
        line->Init();
        line->SetEnable(true);
    }
    slowshot::PlayerGunLine* line = nullptr;
};

TEST_F(GunLineTest, ABounceDrawsThreePointsAndTracksOnlyTheBouncedPart) {
    // A wall at x = 4 facing -x; the line runs along +x from the origin, tilted up 45 degrees.
    MakeTarget({4.5f, 0.0f}, {1.0f, 20.0f}, slowshot::StrLayer::Iris);
    LoggingTarget& before = MakeTarget({1.0f, 1.0f}, {0.5f, 0.5f});  // on the first part
    // After the bounce at (4, 4) the path runs up and to the left along x + y = 8, which passes
    // through (2, 6).
    LoggingTarget& after = MakeTarget({2.0f, 6.0f}, {0.5f, 0.5f});   // on the bounced part
    // The direction is not of length 1, and the drawn line still measures 10 in all.
    line->OnUpdate({0.0f, 0.0f}, {2.0f, 2.0f});
    auto pts = line->linePoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[1].x, 4.0f, 1e-3f);
    EXPECT_NEAR(pts[1].y, 4.0f, 1e-3f);
    // The way to the wall is the root of 32, about 5.66, which leaves 4.34 for the bounce. That
    // ends the line near (0.93, 7.07).
    const float rest = 10.0f - std::sqrt(32.0f);  // the drawn bounce is the remaining length
    EXPECT_NEAR(pts[2].x, 4.0f - rest / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(pts[2].y, 4.0f + rest / std::sqrt(2.0f), 1e-3f);
    // The line does cross this box, but once there is a bounce only the part after it is tracked.
    EXPECT_EQ(before.Count("in"), 0);
    EXPECT_EQ(after.Count("in"), 1) << "tracking reaches past the drawn end: a full length from the bounce";
}

TEST_F(GunLineTest, InOnceOutOnceAcrossFramesAndSwitchingOff) {
    LoggingTarget& a = MakeTarget({3.0f, 0.0f}, {0.5f, 0.5f});
    LoggingTarget& b = MakeTarget({6.0f, 0.0f}, {0.5f, 0.5f});
    line->OnUpdate({0, 0}, {1, 0});
    // The same aim again: both targets are already known, so neither hears a second in.
    line->OnUpdate({0, 0}, {1, 0});
    ASSERT_EQ(line->linePoints().size(), 2u);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"in"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"in"}));
    // At x = 3 the line is at height 1.5 and at x = 6 at height 3, while both boxes reach up only
    // to 0.25.
    line->OnUpdate({0, 0.0f}, {1.0f, 0.5f});  // passes above a, still ... above both: nothing found
    EXPECT_EQ(a.calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"in", "out"}));
    // Picks both targets up again, so that switching off has two outs to send.
    line->OnUpdate({0, 0}, {1, 0});
    line->SetEnable(false);
    EXPECT_EQ(a.Count("out"), 2);
    EXPECT_EQ(b.Count("out"), 2);
    EXPECT_TRUE(line->linePoints().empty());
    line->SetEnable(false);
    EXPECT_EQ(a.Count("out"), 2) << "nothing pending, nothing sent";
}

TEST_F(GunLineTest, OutNoticesGoOnlyToTargetsThatStillExist) {
    LoggingTarget& a = MakeTarget({3.0f, 0.0f}, {0.5f, 0.5f});
    LoggingTarget& b = MakeTarget({6.0f, 0.0f}, {0.5f, 0.5f});
    line->OnUpdate({0, 0}, {1, 0});
    // The target goes while the line still holds it, and switching off must pass over it and still
    // reach b.
    engine->Destroy(a.gameObject());
    Step();  // destruction happens at the end of the frame
    line->SetEnable(false);
    EXPECT_EQ(b.Count("out"), 1);
    EXPECT_EQ(line->targets().size(), 0u);
}

/// A logging target marked as the test says.
class MarkedTarget : public LoggingTarget {
public:
    slowshot::AimMark aimMark() const override { return mark; }
    slowshot::AimMark mark = slowshot::AimMark::Target;
};

// Adds targets with a chosen mark, and a view of the markers as sorted pairs that can be compared
// with a plain list.
class GunLineMarkerTest : public GunLineTest {
protected:
    MarkedTarget& MakeMarked(Vec2 at, slowshot::AimMark mark) {
        auto& t = MakeTarget<MarkedTarget>(at, {0.5f, 0.5f});
        t.mark = mark;
        return t;
    }
    /// The centres of the markers now, left to right, with their marks.
    std::vector<std::pair<float, slowshot::AimMark>> Marked() const {
        std::vector<slowshot::PlayerGunLine::Marker> markers;
        line->CollectMarkers(markers);
        std::vector<std::pair<float, slowshot::AimMark>> out;
        // The middle of the marker box is the target's x however far an even margin reaches round
        // it, so the tests can compare it exactly.
        for (const auto& m : markers) out.emplace_back((m.box.min.x + m.box.max.x) * 0.5f, m.mark);
        // Sorted so that the result does not depend on the order in which the line collects its
        // markers.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GunLineMarkerTest, MarkersFollowTheTargetsTheLineCrosses) {
    using slowshot::AimMark;
    MakeMarked({3.0f, 0.0f}, AimMark::Target);
    MakeMarked({6.0f, 0.0f}, AimMark::Hostage);
    MakeMarked({3.0f, 3.0f}, AimMark::Head);
    // The aim (2, -1) passes through (6, -3), so an empty result there comes from the mark and not
    // from a miss.
    MakeMarked({6.0f, -3.0f}, AimMark::None);  // crossed, but nothing to hit there
    struct Aim {
        const char* name;
        Vec2 direct;
        std::vector<std::pair<float, AimMark>> marked;
    };
    // The aims follow one another on the same line with no reset, so each one also checks that the
    // markers of the aim before are gone.
    const Aim aims[] = {
        {"along the row: the target and the hostage",
         {1.0f, 0.0f},
         {{3.0f, AimMark::Target}, {6.0f, AimMark::Hostage}}},
        {"up at the head: the row goes out", {1.0f, 1.0f}, {{3.0f, AimMark::Head}}},
        {"down at the unmarked one", {2.0f, -1.0f}, {}},
        {"back along the row", {1.0f, 0.0f}, {{3.0f, AimMark::Target}, {6.0f, AimMark::Hostage}}},
        {"at nothing", {0.0f, 1.0f}, {}},
    };
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.name);
        line->OnUpdate({0.0f, 0.0f}, a.direct);
        EXPECT_EQ(Marked(), a.marked);
    }
    line->OnUpdate({0.0f, 0.0f}, {1.0f, 0.0f});
    line->SetEnable(false);
    EXPECT_TRUE(Marked().empty()) << "the line off marks nothing";
}

TEST_F(GunLineMarkerTest, AGoneOrSwitchedOffTargetLosesItsMarker) {
    using slowshot::AimMark;
    MarkedTarget& near = MakeMarked({3.0f, 0.0f}, AimMark::Target);
    MarkedTarget& far = MakeMarked({6.0f, 0.0f}, AimMark::Target);
    line->OnUpdate({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(Marked().size(), 2u);
    // No OnUpdate follows: the marker must vanish when the markers are collected, not when the
    // line is next aimed.
    near.gameObject().SetActive(false);
    EXPECT_EQ(Marked(), (std::vector<std::pair<float, AimMark>>{{6.0f, AimMark::Target}}));
    engine->Destroy(far.gameObject());
    Step();
    EXPECT_TRUE(Marked().empty());
}

TEST_F(GunLineMarkerTest, EachMarkIsDrawnInItsColourAboveTheLine) {
    using slowshot::AimMark;
    MakeMarked({3.0f, 0.0f}, AimMark::Target);
    MakeMarked({5.0f, 0.0f}, AimMark::Hostage);
    MakeMarked({7.0f, 0.0f}, AimMark::Head);
    line->OnUpdate({0.0f, 0.0f}, {1.0f, 0.0f});
    engine::RenderList list;
    line->Draw(list);
    // Filters by order as well as colour, so that parts of the line itself are not taken for
    // brackets.
    auto drawnIn = [&](engine::Color c) {
        int n = 0;
        for (const engine::DrawCommand& d : list.commands())
            if (d.color == c && d.order == line->markerOrder) ++n;
        return n;
    };
    EXPECT_EQ(drawnIn(line->targetColor), 4) << "a bracket at each corner";
    EXPECT_EQ(drawnIn(line->hostageColor), 4);
    EXPECT_EQ(drawnIn(line->headColor), 4);
    // The counts above rely on this too: with one colour for both marks, each would count 8
    // commands instead of 4.
    EXPECT_NE(line->hostageColor, line->targetColor);
    EXPECT_NE(line->headColor, line->targetColor);
    EXPECT_GT(line->markerOrder, line->order);
}

}  // namespace
}  // namespace combat_test
