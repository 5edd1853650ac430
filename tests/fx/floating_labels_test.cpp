// Floating labels never land on each other: a new one is stacked above those it would overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fx/floating_labels.h"
#include "fx_test_fixture.h"

namespace fxtest {
namespace {

using engine::Vec2;
using slowshot::LabelBox;
using slowshot::StackLabel;

// Boxes overlap when their centres are closer than the sum of their halves on both axes. The
// comparison is strict, so touching edges do not count: with halves of 1 and 1, centres 2 apart
// are clear.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    return std::fabs(a.center.x - b.center.x) < a.half.x + b.half.x &&
           std::fabs(a.center.y - b.center.y) < a.half.y + b.half.y;
}

TEST(StackLabelTest, ALabelGoesWhereItWasWantedOrAboveTheLabelsItWouldCover) {
    constexpr float kGap = 0.1f;
    const Vec2 half{1.0f, 0.25f};
    struct Case {
        const char* name;
        std::vector<LabelBox> shown;
        Vec2 wanted;
        Vec2 placed;
    };
    // Heights follow from the halves and the gap: above an equal label the centre rises by 0.25 +
    // 0.1 + 0.25 = 0.6. Between labels at 0 and 0.9 the place at 0.6 would reach up to 0.85, while
    // the upper one begins at 0.65, so the new label moves on to 0.9 + 0.6 = 1.5. Over the taller
    // box it is 0.2 + 0.5 + 0.1 + 0.25 = 1.05.
    const Case cases[] = {
        {"alone", {}, {0, 0}, {0, 0}},
        {"far to the side", {{{5, 0}, half}}, {0, 0}, {0, 0}},
        {"side by side, touching", {{{2, 0}, half}}, {0, 0}, {0, 0}},
        {"on the same spot: one label height and the gap up", {{{0, 0}, half}}, {0, 0}, {0, 0.6f}},
        {"half across one: above it all the same", {{{1, 0.1f}, half}}, {0, 0}, {0, 0.7f}},
        {"on a pair already stacked: above both", {{{0, 0}, half}, {{0, 0.6f}, half}}, {0, 0}, {0, 1.2f}},
        {"room left between two: the lower gap is too small",
         {{{0, 0}, half}, {{0, 0.9f}, half}},
         {0, 0},
         {0, 1.5f}},
        {"a label high above leaves the spot free", {{{0, 3}, half}}, {0, 0}, {0, 0}},
        {"one just below: stacked upwards, never down", {{{0, -0.3f}, half}}, {0, 0}, {0, 0.3f}},
        {"a wider label above it: clear of its top", {{{0, 0.2f}, {3.0f, 0.5f}}}, {0, 0}, {0, 1.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at = StackLabel(c.shown, {c.wanted, half}, kGap);
        EXPECT_NEAR(at.x, c.placed.x, 1e-5f);
        EXPECT_NEAR(at.y, c.placed.y, 1e-5f);
        // Checked apart from the expected numbers, so a wrong row in the table cannot approve a
        // place that covers a label.
        for (const LabelBox& b : c.shown) EXPECT_FALSE(Overlap(b, {at, half}));
    }
}

TEST(StackLabelTest, TheBoxOfATextGrowsWithItsLettersAndItsSize) {
    const Vec2 short4 = slowshot::TextHalfSizePx("HEAD", 30.0f);
    const Vec2 long9 = slowshot::TextHalfSizePx("HEAD SHOT", 30.0f);
    const Vec2 small = slowshot::TextHalfSizePx("HEAD SHOT", 15.0f);
    EXPECT_GT(long9.x, short4.x);
    EXPECT_FLOAT_EQ(long9.y, short4.y);
    // Half the letter size has to give half the box on both axes, so the measure is proportional,
    // with no fixed margin added.
    EXPECT_FLOAT_EQ(small.x * 2.0f, long9.x);
    EXPECT_FLOAT_EQ(small.y * 2.0f, long9.y);
}

/// The box a label's object stands in now, by what the manager counts for it.
LabelBox BoxOf(const engine::Component& label, Vec2 halfPx) {
    // The half size is in pixels and the position in world units, so the size is converted before
    // the two can be compared.
    return {label.transform().position().xy(), halfPx * slowshot::FloatingLabels::WorldPerPixel()};
}

TEST_F(FxTest, TwoHeadShotsInOneBlastReadAsTwoLabels) {
    slowshot::FxManager& m = ShippedManager();
    const engine::Vec3 at{1.0f, 2.0f, 0.0f};
    slowshot::FxAnimation* first = m.CreateFxHeadShot(at, true);
    slowshot::FxAnimation* second = m.CreateFxHeadShot(at, true);
    ASSERT_TRUE(first && second);
    const auto half = slowshot::LabelHalfSizePx(*first);
    // An effect without text has no label size, so the result is checked before it is read in the
    // loop.
    ASSERT_TRUE(half) << "the shipped badge shows text";
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // The first label goes inactive when its effect ends; from then on there is nothing left
        // to keep clear of.
        if (!first->gameObject().activeSelf()) break;
        // Checked on every frame and not only at the start, because labels that moved at different
        // rates could run into each other later.
        EXPECT_FALSE(Overlap(BoxOf(*first, *half), BoxOf(*second, *half)));
        EXPECT_GT(second->transform().position().y, first->transform().position().y) << "stacked above";
        EXPECT_FLOAT_EQ(second->transform().position().x, first->transform().position().x);
        Step();
    }
}

TEST_F(FxTest, ALabelMixStacksAndAFreedSpotIsUsedAgain) {
    slowshot::FxManager& m = ShippedManager();
    const engine::Vec3 at{0.0f, 0.0f, 0.0f};
    // The two are different kinds of effect, a text and an animation, but have to share one stack;
    // separate ones would put both on the same spot.
    slowshot::FxText* text = m.CreateFxNoAmmo(at, false);
    slowshot::FxAnimation* badge = m.CreateFxHeadShot(at, true);
    ASSERT_TRUE(text && badge);
    EXPECT_FALSE(Overlap(BoxOf(*text, *slowshot::LabelHalfSizePx(*text)),
                         BoxOf(*badge, *slowshot::LabelHalfSizePx(*badge))));
    EXPECT_EQ(m.floatingLabels().showing(), 2u);
    StepFor(2.0);  // both have ended
    // Ended labels have to drop out of the count, or every later one on this spot would be pushed
    // higher and higher.
    EXPECT_EQ(m.floatingLabels().showing(), 0u);
    slowshot::FxAnimation* again = m.CreateFxHeadShot(at, true);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->transform().position().y, at.y) << "nothing shows there any more";
}

TEST_F(FxTest, ABadgeWithoutTextIsNoLabelAndStaysWhereItWasAsked) {
    slowshot::FxManager& m = MakeManager();  // its badge is a circle
    const engine::Vec3 at{0.0f, 1.0f, 0.0f};
    m.CreateFxHeadShot(at, true);
    slowshot::FxAnimation* second = m.CreateFxHeadShot(at, true);
    ASSERT_TRUE(second);
    // The first badge is still on this very spot, so an unchanged height shows that shapes without
    // text neither push others up nor get pushed.
    EXPECT_FLOAT_EQ(second->transform().position().y, at.y);
}

}  // namespace
}  // namespace fxtest
