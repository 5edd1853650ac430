/*
 * Checks the list of draw commands built for a frame and the mapping between world and screen
 * coordinates, with no backend involved. The list tests submit commands and read them back through
 * commands(), PointsOf() and TextOf(), which find a command's own share of storage that the
 * commands have in common. SortedOrder() yields indexes into commands(), and Clear() empties the
 * list for reuse. The transform tests build a ViewTransform from a view and a size in pixels.
 */
#include "engine/render/render_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RenderList, PolygonsAndLinesShareThePointPool) {
    RenderList list;
    const Vec2 tri[] = {{0, 0}, {1, 0}, {0, 1}};
    const Vec2 seg[] = {{5, 5}, {6, 6}};
    list.Polygon(tri, Color{255, 0, 0, 255});
    // The line goes in second so that its points begin after the triangle's three; a wrong offset
    // or count would show when they are read back.
    list.Line(seg, 0.5f, Color{0, 255, 0, 255});
    ASSERT_EQ(list.commands().size(), 2u);

    auto a = list.PointsOf(list.commands()[0]);
    auto b = list.PointsOf(list.commands()[1]);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[2], (Vec2{0, 1}));
    EXPECT_EQ(b[0], (Vec2{5, 5}));
    EXPECT_EQ(b[1], (Vec2{6, 6}));
    EXPECT_EQ(list.commands()[1].width, 0.5f);
}

TEST(RenderList, TextAndSpriteNamesShareTheTextPool) {
    RenderList list;
    list.Text({1, 2}, "Score", 24.0f, Color{}, TextAlign::Center);
    list.Sprite("Icons/Coin", {0, 0}, {1, 2}, 30.0f, Color{});
    // An empty string still adds a command, and must not read back as its neighbour's text.
    list.Text({3, 4}, "", 12.0f, Color{});
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.TextOf(list.commands()[0]), "Score");
    EXPECT_EQ(list.TextOf(list.commands()[1]), "Icons/Coin");
    EXPECT_EQ(list.TextOf(list.commands()[2]), "");
    // The call above named no draw space, so this pins Screen as the default for text.
    EXPECT_EQ(list.commands()[0].space, DrawSpace::Screen);
    EXPECT_EQ(list.commands()[0].align, TextAlign::Center);
    EXPECT_EQ(list.commands()[1].height, 2.0f);
    EXPECT_EQ(list.commands()[1].rotationDeg, 30.0f);
}

TEST(RenderList, SortedOrderIsStableWithinAnOrder) {
    RenderList list;
    const int orders[] = {5, 0, 5, -3, 0, 5, -3};
    for (int o : orders) list.Circle({}, 1.0f, Color{}, true, o);
    // Order -3 sits at indexes 3 and 6, order 0 at 1 and 4, order 5 at 0, 2 and 5; equal orders
    // keep the sequence of submission.
    const std::vector<uint32_t> expected = {3, 6, 1, 4, 0, 2, 5};
    EXPECT_EQ(list.SortedOrder(), expected);
}

TEST(RenderList, SortedOrderFollowsChangesAfterClear) {
    RenderList list;
    for (int o : {2, 1, 0}) list.Circle({}, 1.0f, Color{}, true, o);
    // Sorting before Clear() matters: a result kept from here would still be {2, 1, 0}, not the
    // two indexes expected below.
    ASSERT_EQ(list.SortedOrder().size(), 3u);
    list.Clear();
    for (int o : {0, 1}) list.Circle({}, 1.0f, Color{}, true, o);
    EXPECT_EQ(list.SortedOrder(), (std::vector<uint32_t>{0, 1}));
}

TEST(RenderList, ClearKeepsStorageForTheNextFrame) {
    RenderList list;
    auto fill = [&] {
        const Vec2 pts[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 50; ++i) {
            // Orders fall from 50 to 1, so the order of submission is not already the sorted one.
            list.Polygon(pts, Color{}, 50 - i);
            list.Text({0, 0}, "some text here", 16.0f, Color{});
        }
        list.SortedOrder();
    };
    fill();
    // The second fill is the same size as the first, so equal addresses afterwards mean no buffer
    // was allocated anew.
    const DrawCommand* commands = list.commands().data();
    const Vec2* points = list.PointsOf(list.commands()[0]).data();
    const char* text = list.TextOf(list.commands()[1]).data();
    const uint32_t* sorted = list.SortedOrder().data();

    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    fill();
    EXPECT_EQ(list.commands().size(), 100u);
    EXPECT_EQ(list.commands().data(), commands);
    EXPECT_EQ(list.PointsOf(list.commands()[0]).data(), points);
    EXPECT_EQ(list.TextOf(list.commands()[1]).data(), text);
    EXPECT_EQ(list.SortedOrder().data(), sorted);
}

TEST(ViewTransform, WorldAndScreenRoundTrip) {
    struct Case {
        const char* name;
        View view;
        int w, h;
    };
    const Case cases[] = {
        {"default view", {{0, 0}, 5.0f}, 1280, 720},
        {"moved camera", {{12.5f, -3.0f}, 5.0f}, 800, 600},
        {"zoomed in, portrait", {{-4.0f, 7.0f}, 1.5f}, 720, 1280},
        {"tiny screen", {{1.0f, 1.0f}, 10.0f}, 1, 1},
    };
    const Vec2 points[] = {{0, 0}, {3.25f, -1.5f}, {-100.0f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTransform xf{c.view, c.w, c.h};
        for (Vec2 p : points) {
            Vec2 back = xf.ScreenToWorld(xf.WorldToScreen(p));
            // The round trip passes through float pixel coordinates, so it is compared within a
            // tolerance.
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
    }
}

TEST(ViewTransform, CameraCentreIsScreenCentreAndUpIsUp) {
    ViewTransform xf{{{10.0f, 2.0f}, 5.0f}, 1000, 500};
    // The view reaches 5 units above and below the camera: 500 pixels / 10 units = 50.
    EXPECT_FLOAT_EQ(xf.PixelsPerUnit(), 50.0f);
    Vec2 centre = xf.WorldToScreen({10.0f, 2.0f});
    EXPECT_FLOAT_EQ(centre.x, 500.0f);
    EXPECT_FLOAT_EQ(centre.y, 250.0f);
    // The top of the view is the top row of pixels; one unit right is 50 pixels right.
    EXPECT_FLOAT_EQ(xf.WorldToScreen({10.0f, 7.0f}).y, 0.0f);
    EXPECT_FLOAT_EQ(xf.WorldToScreen({11.0f, 2.0f}).x, 550.0f);
}

}  // namespace
}  // namespace engine
