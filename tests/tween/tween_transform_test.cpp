/*
 * Checks tweens that drive real targets: position, scale and rotation of transforms, moves along a
 * path, and colours. Most tests stop half way, where a linear tween sits midway between start and
 * end, and then run on to compare the final value. The path test samples each frame instead,
 * because even speed and the height of the apex show only along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;
using tween_test::TweenTest;

// The revive flight's shape: up to an apex three units above the goal, seven tenths of the way
// there, with a level tangent at the apex.
engine::BezierPath MakeFlight(Vec3 c, Vec3 r) {
    // For a flight from (0, 0) to (10, 0) this puts the apex at (7, 3): seven tenths across and
    // three above the goal.
    const Vec3 p{(3 * c.x + 7 * r.x) / 10, r.y + 3, c.z};
    // Direction of travel along x. It places the two handles beside the apex before and after it,
    // so a leftward flight does not double back on itself.
    const float s = p.x - c.x > 0 ? 1.0f : -1.0f;
    engine::BezierPath path(c);
    path.AddSegment(c + Vec3{0, 1, 0}, p - Vec3{s, 0, 0}, p);
    // Its first handle mirrors the last one of the segment before, at the same height as the apex,
    // so the two segments join smoothly and level.
    path.AddSegment(p + Vec3{s, 0, 0}, r + Vec3{0, 1, 0}, r);
    return path;
}

TEST_F(TweenTest, TransformMovesScalesAndTurns) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    // The offset keeps local and world positions apart: a local move that wrote world values would
    // show up as a wrong x.
    parent.transform().SetPosition(Vec3{100, 0, 0});
    engine::GameObject& o = engine::GameObject::Create("o", &parent.transform());
    engine::Transform& t = o.transform();
    engine::GameObject& other = engine::GameObject::Create("other");
    Tweens::Move(other.transform(), {10, 20, 2}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, 8.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, 370.0f, 1.0f).SetEase(Ease::Linear);
    Step(32);
    EXPECT_EQ(other.transform().position(), Vec3(5, 10, 1));
    EXPECT_EQ(t.localPosition(), Vec3(0, 4, 0));
    EXPECT_EQ(t.localScale(), Vec2(2, 2));
    // Half of 370. The angle is taken as given; wrapped to 10 degrees first, it would be 5 here
    // and the object would lose its full turn.
    EXPECT_EQ(t.localRotation(), 185.0f);
    Step(32);
    EXPECT_EQ(other.transform().position(), Vec3(10, 20, 2));
    EXPECT_EQ(t.position(), Vec3(100, 8, 0));
    EXPECT_EQ(t.localScale(), Vec2(3, 3));
}

TEST_F(TweenTest, LocalMoveStartsFromWhereTheObjectIsWhenItStarts) {
    engine::GameObject& o = engine::GameObject::Create("o");
    Tweens::LocalMove(o.transform(), {0, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    // Moved after the tween was made but before its 16 frames of delay are over. Half way from 8
    // to 0 is 4; a start read at creation would be 0 and the object would never be seen to move.
    o.transform().SetLocalPosition({8, 0, 0});
    Step(16 + 32);
    EXPECT_EQ(o.transform().localPosition(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, PathMoveRunsAtEvenSpeedOverTheApexToTheGoal) {
    const Vec3 c{0, 0, -1}, r{10, 0, -1};
    const engine::BezierPath flight = MakeFlight(c, r);
    const float length = engine::VertexPath(flight).length();
    engine::GameObject& o = engine::GameObject::Create("flyer");
    o.transform().SetPosition(c);
    bool landed = false;
    Tweens::Path(o.transform(), flight, 1.0f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    Vec3 last = c;
    float highest = -1.0f;
    for (int i = 0; i < 64; ++i) {
        Step();
        const Vec3 now = o.transform().position();
        // Equal progress has to cover equal distance, although a Bezier's own parameter does not.
        // The 5% leaves room for the straight line between two samples being shorter than the arc.
        EXPECT_NEAR(Vec3::Distance(now, last), length / 64, length / 64 * 0.05f) << "frame " << i;
        EXPECT_FLOAT_EQ(now.z, -1.0f);
        highest = std::max(highest, now.y);
        last = now;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(o.transform().position(), r);
    // Frames need not fall on the apex itself, so the highest sample may be slightly under 3.
    EXPECT_NEAR(highest, 3.0f, 0.01f);
}

TEST_F(TweenTest, ColourFadesChannelByChannel) {
    engine::GameObject& o = engine::GameObject::Create("sprite");
    engine::Color tint{200, 100, 0, 255};
    Tweens::To<engine::Color>(
        o, [&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color{0, 100, 255, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Step(32);
    // Blue goes from 0 to 255 and alpha from 255 to 0, so both are at 127.5 and become 128.
    EXPECT_EQ(tint, (engine::Color{100, 100, 128, 128}));  // halves round to nearest
    Step(32);
    EXPECT_EQ(tint, (engine::Color{0, 100, 255, 0}));
}

TEST_F(TweenTest, OvershootingEaseStaysWithinColourChannels) {
    engine::GameObject& o = engine::GameObject::Create("sprite");
    engine::Color tint{250, 0, 0, 255};
    Tweens::To<engine::Color>(
        o, [&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color{255, 0, 0, 255}, 1.0f)
        .SetEase(Ease::OutBack);
    // OutBack overshoots by about a tenth, so red would reach about 250 + 5 * 1.1 = 255.5 and
    // could round to 256. A channel that wrapped would come out near 0, which the lower bound
    // catches.
    for (int i = 0; i < 64; ++i) {
        Step();
        EXPECT_LE(tint.r, 255);
        EXPECT_GE(tint.r, 250);
    }
}

}  // namespace
