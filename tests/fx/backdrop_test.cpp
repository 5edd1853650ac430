// Backdrop: layers scroll at their own rates, trees stay on their hills, and all of it stays
// behind the map's ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"
#include "fx/backdrop.h"
#include "level/trigger_gizmo.h"
#include "support/engine_fixture.h"

namespace fx_test {
namespace {

using engine::DrawCommand;
using engine::RenderList;
using engine::Vec2;
using slowshot::Backdrop;
using slowshot::BackdropOrder;

class BackdropTest : public testing_support::EngineTest {
protected:
    BackdropTest() {
        engine::GameObject& cameraObject = engine::GameObject::Create("camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 5.5f;
        // The backdrop is handed no camera, yet the tests move this one and expect the drawing to
        // follow it.
        backdrop = &engine::GameObject::Create("backdrop").AddComponent<Backdrop>();
    }

    void DrawAt(Vec2 center, RenderList& list) {
        camera->transform().SetPosition(engine::Vec3{center, -10.0f});
        // Clearing first keeps the list to a single view, so commands of an earlier position
        // cannot mix with the new ones. Draw is called directly and no frame needs to be stepped.
        list.Clear();
        backdrop->Draw(list);
    }

    /// How far a shape of layer `order` in `a` has moved in world units in `b`: found as a shape
    /// of the same layer whose points are all shifted by one amount. Points on a shape's lowest
    /// line are left out: a hillside is filled down to under the view, wherever the view is.
    static std::optional<Vec2> WorldShift(const RenderList& a, const RenderList& b, int order) {
        for (const DrawCommand& ca : a.commands()) {
            if (ca.order != order || ca.kind != DrawCommand::Kind::Polygon) continue;
            const auto pa = a.PointsOf(ca);
            for (const DrawCommand& cb : b.commands()) {
                // Only polygons of the same layer with equally many points can be the same shape,
                // which also keeps the point-by-point comparison below within bounds.
                if (cb.order != order || cb.kind != ca.kind || cb.count != ca.count) continue;
                const auto pb = b.PointsOf(cb);
                float lowest = INFINITY;
                for (const Vec2& p : pa) lowest = std::min(lowest, p.y);
                // The first point proposes the shift and the others have to agree with it to
                // within 0.001, otherwise the next polygon is tried.
                const Vec2 d = pb[0] - pa[0];
                bool same = true;
                // The exact comparison with the lowest value is sound because that value was taken
                // unchanged from one of these points.
                for (size_t i = 0; i < pa.size() && same; ++i)
                    same = pa[i].y == lowest || Vec2::Distance(pb[i] - pa[i], d) < 1e-3f;
                if (same) return d;
            }
        }
        // Nothing matched, as when the camera moved so far that no shape is in both views. Callers
        // have to check for this before reading a shift.
        return std::nullopt;
    }

    engine::Camera* camera = nullptr;
    Backdrop* backdrop = nullptr;
};

TEST_F(BackdropTest, FarLayersMoveLessOnScreenThanNearOnesAndTreesKeepToTheirHills) {
    // The move is small so that shapes stay in view, and has both parts so that sideways and
    // vertical scrolling are checked together.
    const Vec2 move{0.75f, 0.5f};
    RenderList before, after;
    DrawAt({12.0f, 0.0f}, before);
    DrawAt(Vec2{12.0f, 0.0f} + move, after);

    const auto far = WorldShift(before, after, BackdropOrder::kFarRange);
    const auto near = WorldShift(before, after, BackdropOrder::kNearRange);
    const auto trees = WorldShift(before, after, BackdropOrder::kTrees);
    ASSERT_TRUE(far && near && trees) << "each layer keeps some shape across a small move";

    // On screen a shape moves by its world shift less the camera's move.
    const Vec2 farOnScreen = *far - move, nearOnScreen = *near - move;
    // As an example, a layer that follows 0.6 of the camera's 0.75 shifts by 0.45 in the world and
    // by 0.45 - 0.75 = -0.3 on screen. The ground does not shift in the world and moves by the
    // full -0.75, so the nearer a layer is, the more negative its value.
    EXPECT_LT(farOnScreen.x, 0.0f) << "the far range still scrolls";
    EXPECT_GT(farOnScreen.x, nearOnScreen.x);
    EXPECT_GT(nearOnScreen.x, -move.x) << "the near hills scroll slower than the ground";
    // The camera also rises, so shapes sink on screen, and the far range has to sink less than the
    // near hills.
    EXPECT_GT(farOnScreen.y, nearOnScreen.y);
    // Equal world shifts mean the trees keep their place on the near hills; any difference would
    // show as trees sliding over the slopes.
    EXPECT_NEAR(trees->x, near->x, 1e-3f);
    EXPECT_NEAR(trees->y, near->y, 1e-3f);
}

TEST_F(BackdropTest, EverythingIsBehindTheGroundAndTheSkyFillsTheView) {
    struct Case {
        const char* name;
        Vec2 center;
        float size;
        // Rows that give no screen size get 960 by 540, a 16:9 screen.
        int screenWidth = 960, screenHeight = 540;
    };
    const Case cases[] = {
        {"level start", {0.0f, 0.0f}, 5.5f},
        {"far along, zoomed out", {480.0f, 2.0f}, 12.0f},
        {"left of the start", {-37.0f, -1.0f}, 4.0f},
        {"high above the ground", {60.0f, 30.0f}, 5.5f},
        {"a portrait window shows more above and below", {10.0f, 0.0f}, 5.5f, 540, 960},
        {"a 4:3 window", {10.0f, 0.0f}, 5.5f, 1024, 768},
    };
    RenderList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, and before drawing, since the shape of the screen decides how
        // much of the world is in view.
        const testing_support::ScopedScreenSize screen(c.screenWidth, c.screenHeight);
        camera->orthographicSize = c.size;
        DrawAt(c.center, list);
        ASSERT_FALSE(list.commands().empty());
        // The view shows at least the width of a 16:9 screen, at the screen's own shape.
        const float aspect = static_cast<float>(c.screenWidth) / static_cast<float>(c.screenHeight);
        // For 540 by 960 at size 5.5 the aspect is 0.5625, so the wider 16:9 applies: half the
        // width is 5.5 * 1.778 = 9.78 and half the height 9.78 / 0.5625 = 17.4, far more than 5.5.
        // On a 16:9 screen half the height is just the size.
        const float halfWidth = c.size * std::max(aspect, 16.0f / 9.0f);
        const float halfHeight = halfWidth / aspect;
        // The bounds start inside out, so the first sky point sets all four. If no sky were drawn
        // they would stay that way and the checks after the loop would fail.
        float skyLeft = INFINITY, skyRight = -INFINITY, skyBottom = INFINITY, skyTop = -INFINITY;
        for (const DrawCommand& cmd : list.commands()) {
            EXPECT_LT(cmd.order, slowshot::MapDrawOrder::kGround);
            EXPECT_EQ(cmd.space, engine::DrawSpace::World);
            // Order and space are checked for every command; only the sky goes on to the bounds.
            if (cmd.order != BackdropOrder::kSky) continue;
            for (const Vec2& p : list.PointsOf(cmd)) {
                skyLeft = std::min(skyLeft, p.x);
                skyRight = std::max(skyRight, p.x);
                skyBottom = std::min(skyBottom, p.y);
                skyTop = std::max(skyTop, p.y);
            }
        }
        EXPECT_LE(skyLeft, c.center.x - halfWidth);
        EXPECT_GE(skyRight, c.center.x + halfWidth);
        EXPECT_LE(skyBottom, c.center.y - halfHeight);
        EXPECT_GE(skyTop, c.center.y + halfHeight);
    }
}

TEST_F(BackdropTest, TwoBackdropsDrawTheSameScenery) {
    RenderList first, second;
    DrawAt({33.0f, 0.5f}, first);
    // This one draws without moving the camera, which still stands where DrawAt put it, so both
    // see the same view.
    engine::GameObject::Create("another").AddComponent<Backdrop>().Draw(second);
    ASSERT_EQ(first.commands().size(), second.commands().size());
    for (size_t i = 0; i < first.commands().size(); ++i) {
        const auto a = first.PointsOf(first.commands()[i]), b = second.PointsOf(second.commands()[i]);
        ASSERT_EQ(a.size(), b.size());
        // Points are compared exactly: scenery has to follow from the position alone, with nothing
        // random that differs from one backdrop to another.
        for (size_t j = 0; j < a.size(); ++j) EXPECT_EQ(a[j], b[j]);
        EXPECT_EQ(first.commands()[i].position, second.commands()[i].position);
        EXPECT_EQ(first.commands()[i].color, second.commands()[i].color);
    }
}

}  // namespace
}  // namespace fx_test
