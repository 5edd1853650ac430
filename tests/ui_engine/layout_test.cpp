/*
 * Checks how anchors, pivots, sizes and scales become pixels, first for one rect, then for a child
 * in a scaled parent, then for a small canvas on screens of many shapes. Coordinates start at the
 * top left with y growing down. The canvas cases share a fixture whose layout is written once in
 * design units; a test lays the canvas out for a screen size and only then reads the widgets'
 * screen rects.
 */
#include <gtest/gtest.h>

#include "engine/render/render_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixtures.h"

namespace {

using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;
using ui_test::ExpectRect;

// Gives the five placement fields by position so that a case fits on a line; whatever else the
// transform holds keeps its default.
RectTransform Anchored(Vec2 min, Vec2 max, Vec2 pivot, Vec2 size, Vec2 position = {}) {
    RectTransform t;
    t.anchorMin = min;
    t.anchorMax = max;
    t.pivot = pivot;
    t.size = size;
    t.position = position;
    return t;
}

TEST(RectTransformTest, AnchorsPivotSizeAndPositionResolveToPixels) {
    const Rect screen{0, 0, 960, 540};
    struct Case {
        const char* name;
        RectTransform t;
        float unit, scale;
        Rect want;
    };
    // The size is the anchors' span of the parent plus size * unit, all times the scale. The pivot
    // then lands on the anchor point moved by position * unit: pinned bottom-right, 960 - 10 - 100
    // = 850 and 540 - 10 - 50 = 480. Scaling keeps the pivot still, so the default 100 x 100 rect
    // doubles around (480, 270) and starts at (380, 170).
    const Case cases[] = {
        {"centred by default", RectTransform{}, 1, 1, {430, 220, 100, 100}},
        {"pinned top-left", Anchored({0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}), 1, 1, {10, 20, 50, 40}},
        {"pinned bottom-right, moved in",
         Anchored({1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}),
         1,
         1,
         {850, 480, 100, 50}},
        {"stretched with margins",
         Anchored({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}),
         1,
         1,
         {10, 10, 940, 520}},
        {"top bar", Anchored({0, 0}, {1, 0}, {0.5f, 0}, {0, 60}), 1, 1, {0, 0, 960, 60}},
        {"pivot apart from the anchor",
         Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {40, 20}),
         1,
         1,
         {480, 250, 40, 20}},
        {"design units double at unit 2",
         Anchored({0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}),
         2,
         1,
         {20, 40, 100, 80}},
        {"scaled about its pivot", RectTransform{}, 1, 2, {380, 170, 200, 200}},
        {"scaled about a corner pivot",
         Anchored({0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}),
         1,
         0.5f,
         {10, 20, 25, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(c.t.Resolve(screen, c.unit, c.scale), c.want);
    }
}

TEST(RectTransformTest, ChildrenResolveInsideTheirParentAndItsScale) {
    engine::ui::Widget root("root");
    root.rect = Anchored({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto& panel = root.Add<engine::ui::Widget>("panel");
    panel.rect = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    // The half scale brings the panel to 200 x 100, with its right edge at 580. The corner's right
    // edge is then 580 - 5 = 575 and its left edge 555.
    panel.scale = 0.5f;
    auto& corner = panel.Add<engine::ui::Widget>("corner");
    corner.rect = Anchored({1, 0}, {1, 0}, {1, 0}, {40, 20}, {-10, 10});
    root.Layout({0, 0, 960, 540}, 1.0f, 1.0f);
    ExpectRect(panel.screenRect(), {380, 220, 200, 100});
    // The child's units shrink with the parent's scale: 40x20 becomes 20x10, 10 becomes 5.
    ExpectRect(corner.screenRect(), {555, 225, 20, 10});
}

// One layout authored for 960x540, put on screens of every shape.
class ScreenShapeTest : public ui_test::UiTest {
protected:
    ScreenShapeTest() {
        badge.rect = Anchored({1, 0}, {1, 0}, {1, 0}, {200, 60}, {-20, 20});
        bar.rect = Anchored({0, 1}, {1, 1}, {0.5f, 1}, {0, 80});
        panel.rect = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
        caption.rect = Anchored({0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10});
        // At size 36 the estimate makes these 17 glyphs about 343 units wide against a box of 190.
        // They fit at just under 20, above the half-size floor of 18, so shrinking alone can solve
        // it.
        caption.SetText("999,999,999 COINS");
        caption.fontSize = 36.0f;
    }
    // These references are set in the order they are declared, so the canvas must come before its
    // widgets and the badge before its caption. The constructor's body runs after all of them.
    engine::ui::Canvas& canvas = MakeCanvas("hud");
    engine::ui::Widget& badge = canvas.root().Add<engine::ui::Widget>("badge");
    engine::ui::Label& caption = badge.Add<engine::ui::Label>("caption");
    engine::ui::Widget& bar = canvas.root().Add<engine::ui::Widget>("bar");
    engine::ui::Widget& panel = canvas.root().Add<engine::ui::Widget>("panel");
};

TEST_F(ScreenShapeTest, DesignUnitsScaleByTheSmallerRatio) {
    struct Case {
        const char* name;
        int w, h;
        float unit;
        Rect badge, bar, panel;
    };
    const float u43 = 1024.0f / 960.0f;
    // The unit is the smaller of w / 960 and h / 540: for 2340 x 1080 that is 2, not 2.4375. The
    // badge then starts at 2340 - 2 * 220 = 1900, while the stretched bar still spans the full
    // 2340 pixels.
    const Case cases[] = {
        {"reference 960x540", 960, 540, 1.0f, {740, 20, 200, 60}, {0, 460, 960, 80}, {280, 120, 400, 300}},
        {"4:3 1024x768",
         1024,
         768,
         u43,
         {1024 - 220 * u43, 20 * u43, 200 * u43, 60 * u43},
         {0, 768 - 80 * u43, 1024, 80 * u43},
         {512 - 200 * u43, 384 - 150 * u43, 400 * u43, 300 * u43}},
        {"19.5:9 2340x1080",
         2340,
         1080,
         2.0f,
         {1900, 40, 400, 120},
         {0, 920, 2340, 160},
         {770, 240, 800, 600}},
        {"portrait 1080x1920",
         1080,
         1920,
         1.125f,
         {832.5f, 22.5f, 225, 67.5f},
         {0, 1830, 1080, 90},
         {315, 791.25f, 450, 337.5f}},
        {"tiny 96x54", 96, 54, 0.1f, {74, 2, 20, 6}, {0, 46, 96, 8}, {28, 12, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(canvas.UnitFor(c.w, c.h), c.unit);
        canvas.Layout(c.w, c.h);
        ExpectRect(badge.screenRect(), c.badge);
        ExpectRect(bar.screenRect(), c.bar);
        ExpectRect(panel.screenRect(), c.panel);
    }
}

TEST_F(ScreenShapeTest, TopRightBadgeAndItsTextStayOnEveryScreen) {
    struct Case {
        int w, h;
    };
    // With the smaller ratio a screen is at least 960 x 540 units in both directions, and the
    // badge with its margins needs 220 x 80. It therefore fits even on the extreme shapes.
    const Case cases[] = {{960, 540},  {1024, 768}, {2340, 1080}, {1080, 1920}, {2048, 1536},
                          {3000, 500}, {500, 3000}, {96, 54},     {40, 300},    {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        canvas.Layout(c.w, c.h);
        const Rect& r = badge.screenRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.w, static_cast<float>(c.w) + 1e-3f);
        EXPECT_LE(r.y + r.h, static_cast<float>(c.h) + 1e-3f);
        // Holds at 1 x 1 as well, where the badge is about 0.2 pixels wide: sizes are not rounded
        // to whole pixels.
        EXPECT_GT(r.w, 0.0f);

        // The caption shrinks to its box instead of running off the screen's edge.
        ui_test::PaintTarget target;
        auto painter = target.Painter();
        canvas.root().Draw(painter);
        // The caption is the only label and has to stay on one line.
        ASSERT_EQ(target.Texts().size(), 1u);
        const float textWidth =
            engine::ApproximateTextWidth(caption.text(), caption.drawnSizePx(), engine::Font::Body);
        // Box widths here run from about 405 pixels down to 0.2, so the slack has a relative part
        // for the large ones and a fixed part for the small.
        EXPECT_LE(textWidth, caption.screenRect().w * 1.0001f + 1e-4f);
    }
}

}  // namespace
