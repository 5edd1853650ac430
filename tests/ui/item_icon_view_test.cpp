/*
 * Checks that DrawItemIcon turns an icon's shapes into render-list commands, one for each shape
 * and in shape order, with position, size and stroke width scaled for screen or world space.
 */
#include <gtest/gtest.h>

#include "engine/render/render_list.h"
#include "meta/item_icon.h"
#include "ui/item_icon_view.h"

namespace {

using engine::DrawCommand;
using engine::Vec2;
using slowshot::IconShape;
using slowshot::ItemIcon;

ItemIcon MakeTwoShapeIcon() {
    ItemIcon icon;
    IconShape tri;
    tri.kind = IconShape::Kind::Polygon;
    tri.color = {10, 20, 30, 255};
    tri.points = {{0.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    IconShape ring;
    ring.kind = IconShape::Kind::Circle;
    ring.center = {0.5f, 0.5f};
    ring.radius = 0.5f;
    ring.filled = false;
    ring.width = 0.1f;
    icon.shapes = {tri, ring};
    return icon;
}

TEST(ItemIconViewTest, DrawsUprightOnScreenAndAsAuthoredInTheWorld) {
    const ItemIcon icon = MakeTwoShapeIcon();
    engine::RenderList screen;
    slowshot::DrawItemIcon(icon, screen, {100.0f, 200.0f}, 50.0f, 3, engine::DrawSpace::Screen);
    ASSERT_EQ(screen.commands().size(), 2u);
    const DrawCommand& tri = screen.commands()[0];
    EXPECT_EQ(tri.kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(tri.order, 3);
    // The apex (y up in the icon) is above the centre on screen, where y grows downwards.
    EXPECT_EQ(screen.PointsOf(tri)[0], (Vec2{100.0f, 150.0f}));
    // The corner (-1, -1) scaled by 50 goes 50 left of x = 100 and, with y flipped, 50 below y =
    // 200, giving (50, 250).
    EXPECT_EQ(screen.PointsOf(tri)[1], (Vec2{50.0f, 250.0f}));
    const DrawCommand& ring = screen.commands()[1];
    EXPECT_EQ(ring.kind, DrawCommand::Kind::Line);  // a ring is drawn as a closed thick line
    // The stroke scales with the icon: 0.1 * 50 = 5.
    EXPECT_FLOAT_EQ(ring.width, 5.0f);
    EXPECT_EQ(ring.order, 3);

    engine::RenderList world;
    slowshot::DrawItemIcon(icon, world, {0.0f, 0.0f}, 2.0f, 0, engine::DrawSpace::World);
    // World space keeps y up, so the apex (0, 1) at scale 2 lands at y = 2; a flip here would give
    // -2.
    EXPECT_EQ(world.PointsOf(world.commands()[0])[0], (Vec2{0.0f, 2.0f}));
}

}  // namespace
