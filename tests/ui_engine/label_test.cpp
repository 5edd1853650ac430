/*
 * Draws labels into a recorded command list and checks the lines, glyph sizes, places and colours
 * that come out, and when a label may reuse its earlier wrapping. LabelBox ties a box, a label and
 * a paint target together: a test sets the label's fields, draws, then reads the returned lines
 * and the recorded commands. Most expected numbers follow from a measure of half the font size a
 * glyph, so a 100-pixel line holds ten glyphs at size 20. Changing the box needs a new Layout
 * before the next draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_list.h"
#include "engine/ui/label.h"
#include "engine/ui/string_table.h"
#include "ui_fixtures.h"

namespace {

using engine::DrawCommand;
using engine::ui::Label;
using engine::ui::Rect;

// A label filling a box of w x h pixels at (0, 0); the unit is 1.
struct LabelBox {
    // Anchors at opposite corners with a zero size make the label's rect equal to the box,
    // whatever its pivot. The box is set before the body runs, so the layout at the end already
    // has its size.
    LabelBox(float w, float h) : box{0, 0, w, h} {
        label.rect.anchorMin = {0, 0};
        label.rect.anchorMax = {1, 1};
        label.rect.size = {};
        label.fontSize = 20.0f;  // 10 pixels a glyph with the half-width measure
        Layout();
    }
    // The label is handed the box only here, so a test that edits the box must call this again.
    void Layout() { label.Layout(box, 1.0f, 1.0f); }
    // Clears the list first, so the commands belong to this draw alone. A null measure makes the
    // label estimate its widths, and a null table leaves it with its own text. The lines are
    // copied into strings, so the result stays valid after the label's text changes.
    std::vector<std::string> Draw(const engine::IRenderBackend* measure,
                                  const engine::ui::StringTable* strings = nullptr) {
        target.list.Clear();
        auto painter = target.Painter(measure, strings);
        label.Draw(painter);
        std::vector<std::string> lines;
        for (auto l : label.Lines(painter)) lines.emplace_back(l);
        return lines;
    }
    Rect box;
    Label label;
    ui_test::PaintTarget target;
};

using Lines = std::vector<std::string>;

TEST(LabelTest, WrapsAtWordsAndBreaksAtNewlines) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        Lines want;
    };
    // At ten pixels a glyph "one two" takes 70 and "one two three" 130, so the third word moves
    // down at width 100. "three four" takes exactly 100 and stays whole: the limit itself still
    // fits.
    const Case cases[] = {
        {"fits on one line", "one two", 100, true, {"one two"}},
        {"wraps before the word that does not fit",
         "one two three four",
         100,
         true,
         {"one two", "three four"}},
        {"a word exactly as wide as the line fits", "abcdefghij k", 100, true, {"abcdefghij", "k"}},
        {"a word wider than the line stands alone",
         "ab abcdefghijklmno cd",
         100,
         true,
         {"ab", "abcdefghijklmno", "cd"}},
        {"runs of spaces do not start a line", "one    two", 50, true, {"one", "two"}},
        {"newline breaks", "one\ntwo three", 1000, true, {"one", "two three"}},
        {"newline breaks and wrapping together",
         "one two three\nfour",
         100,
         true,
         {"one two", "three", "four"}},
        {"empty lines between breaks stay", "top\n\nbottom", 1000, true, {"top", "", "bottom"}},
        {"without wrap only newlines break",
         "one two three four\nfive",
         50,
         false,
         {"one two three four", "five"}},
    };
    ui_test::HalfWidthMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBox b(c.width, 400);
        b.label.wrap = c.wrap;
        b.label.shrinkToFit = false;
        b.label.SetText(c.text);
        EXPECT_EQ(b.Draw(&measure), c.want);
        // Each line is drawn once, from the top down.
        std::vector<std::string> drawn;
        // Starts below zero so that a first line at y = 0 would pass too.
        float lastY = -1.0f;
        for (const DrawCommand& cmd : b.target.list.commands()) {
            ASSERT_EQ(cmd.kind, DrawCommand::Kind::Text);
            drawn.emplace_back(b.target.list.TextOf(cmd));
            EXPECT_GT(cmd.position.y, lastY);
            lastY = cmd.position.y;
        }
        // An empty line keeps its place in Lines but records no command, so "top", "", "bottom"
        // must give two drawn texts.
        Lines nonEmpty;
        for (const auto& l : c.want)
            if (!l.empty()) nonEmpty.push_back(l);
        EXPECT_EQ(drawn, nonEmpty);
    }
}

TEST(LabelTest, WrapsWithTheEstimateWhenNoBackendMeasures) {
    // The estimate gives the body face 0.56 of the size a glyph: 11.2 pixels at 20.
    LabelBox b(100, 400);
    b.label.wrap = true;
    b.label.shrinkToFit = false;
    b.label.SetText("one two three");
    EXPECT_EQ(b.Draw(nullptr), (Lines{"one two", "three"}));
    b.label.font = engine::Font::Display;  // 0.42: 8.4 pixels, "one two th" would be 84
    EXPECT_EQ(b.Draw(nullptr), (Lines{"one two", "three"}));
    // This text tells the two faces apart: "three four" is 84 pixels at 8.4 a glyph and shares a
    // line, while at the body face's 11.2 it would be 112 and break.
    b.label.SetText("one two three four five");
    EXPECT_EQ(b.Draw(nullptr), (Lines{"one two", "three four", "five"}));
}

TEST(LabelTest, ShrinksToFitDownToHalfItsSize) {
    struct Case {
        const char* name;
        const char* text;
        float width, height;
        bool wrap, shrink;
        float wantPx;
    };
    // Sixteen glyphs take 160 pixels, so width 100 gives 20 * 100 / 160 = 12.5. A line is 1.2
    // times the size high, so 24 pixels in 18 gives 15, as do two lines of 48 in 36. Thirty glyphs
    // would need 6.7 and stop at the floor of 10. With wrapping, only a word too wide for the line
    // by itself forces a smaller size.
    const Case cases[] = {
        {"fits", "abc", 100, 100, false, true, 20},
        {"too wide: to the width", "abcdefghijklmnop", 100, 100, false, true, 12.5f},
        {"far too wide: no smaller than half", "abcdefghijklmnopqrstuvwxyzabcd", 100, 100, false, true, 10},
        {"too tall: to the height", "abc", 100, 18, false, true, 15},
        {"two lines too tall", "ab\ncd", 100, 36, false, true, 15},
        {"too wide and too tall: still no smaller than half", "abcdefghijkl", 100, 10, false, true, 10},
        {"wrapped words fit at full size", "abcd efgh ijkl", 100, 100, true, true, 20},
        {"a wrapped word wider than the line", "abcdefghijklmnop", 100, 100, true, true, 12.5f},
        {"shrinking off", "abcdefghijklmnop", 100, 10, false, false, 20},
    };
    ui_test::HalfWidthMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBox b(c.width, c.height);
        b.label.wrap = c.wrap;
        b.label.shrinkToFit = c.shrink;
        b.label.SetText(c.text);
        b.Draw(&measure);
        EXPECT_NEAR(b.label.drawnSizePx(), c.wantPx, 1e-3f);
        // A text command carries its glyph size in the width field, so what is drawn must agree
        // with what the label reports.
        for (const DrawCommand& cmd : b.target.list.commands()) EXPECT_NEAR(cmd.width, c.wantPx, 1e-3f);
    }
}

TEST(LabelTest, LinesStandAtTheirAlignment) {
    using V = Label::VerticalAlign;
    using H = engine::TextAlign;
    struct Case {
        const char* name;
        H align;
        V valign;
        // The y is the middle of a line: 12 is half of 24. Two lines take 48 of the 100 pixels, so
        // the middle case starts at 26 + 12 = 38 and the bottom one at 52 + 12 = 64. The x is the
        // edge or centre the text is aligned to, not its left end.
        float x, firstY;
    };
    // Two lines of 20 pixels, 24 apart, in a 200 x 100 box.
    const Case cases[] = {
        {"left top", H::Left, V::Top, 0, 12},
        {"centre middle", H::Center, V::Middle, 100, 38},
        {"right bottom", H::Right, V::Bottom, 200, 64},
    };
    ui_test::HalfWidthMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBox b(200, 100);
        b.label.align = c.align;
        b.label.verticalAlign = c.valign;
        b.label.SetText("one\ntwo");
        b.Draw(&measure);
        const auto& cmds = b.target.list.commands();
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_FLOAT_EQ(cmds[0].position.x, c.x);
        EXPECT_FLOAT_EQ(cmds[0].position.y, c.firstY);
        EXPECT_FLOAT_EQ(cmds[1].position.y, c.firstY + 24);
        EXPECT_EQ(cmds[0].align, c.align);
        EXPECT_EQ(cmds[0].space, engine::DrawSpace::Screen);
    }
}

TEST(LabelTest, ShadowAndOutlineDrawUnderTheTextAndFadeWithIt) {
    LabelBox b(200, 100);
    b.label.SetText("hi");
    b.label.color = {255, 255, 255, 200};
    b.label.shadowColor = {0, 0, 0, 100};
    b.label.outlineColor = {10, 10, 10, 255};
    b.label.outlineWidth = 2.0f;
    b.label.alpha = 0.5f;
    // Alpha was set after the constructor's layout, so the label is laid out again before it
    // draws.
    b.Layout();
    ui_test::HalfWidthMeasure measure;
    b.Draw(&measure);
    const auto& cmds = b.target.list.commands();
    // Asserted, not expected, because the checks below index into the list.
    ASSERT_EQ(cmds.size(), 10u);  // shadow, eight outline copies, the text
    EXPECT_EQ(cmds.front().color.a, 50);
    EXPECT_FLOAT_EQ(cmds.front().position.x, 100 + 2);
    // 255 * 0.5 rounds up to 128. The outline fades with the label's alpha but not with the text
    // colour's own 200, which would have brought it to 100.
    EXPECT_EQ(cmds[1].color.a, 128);
    EXPECT_EQ(cmds.back().color.a, 100);
    EXPECT_FLOAT_EQ(cmds.back().position.x, 100);
}

TEST(LabelTest, AKeyShowsTheStringTablesText) {
    engine::ui::StringTable strings;
    strings.Set("menu.play", "Play now");
    ui_test::HalfWidthMeasure measure;
    struct Case {
        const char* name;
        const char* key;
        bool withTable;
        const char* shown;
    };
    const Case cases[] = {
        {"known key", "menu.play", true, "Play now"},
        {"unknown key: the text", "menu.nothing", true, "PLAY"},
        {"no key: the text", "", true, "PLAY"},
        {"no table: the text", "menu.play", false, "PLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBox b(400, 100);
        b.label.SetText("PLAY");
        // Setting a key leaves the text in place as the fallback, and an empty key counts as none.
        b.label.SetKey(c.key);
        const auto* table = c.withTable ? &strings : nullptr;
        EXPECT_EQ(b.label.shownText(table), c.shown);
        EXPECT_EQ(b.Draw(&measure, table), (Lines{c.shown}));
    }
}

TEST(LabelTest, ANewTextForTheKeyWrapsAgain) {
    engine::ui::StringTable strings;
    strings.Set("tip", "aaaa aaaa");  // short enough to sit inside the string itself
    ui_test::HalfWidthMeasure measure;
    LabelBox b(50, 100);
    b.label.wrap = true;
    b.label.shrinkToFit = false;
    b.label.SetKey("tip");
    EXPECT_EQ(b.Draw(&measure, &strings), (Lines{"aaaa", "aaaa"}));
    // Only the table changes and the label is not told, so the draw itself has to notice. Both
    // texts are nine characters long, so a check of address and length alone could take the new
    // one for the old.
    strings.Set("tip", "bbbbbbbbb");
    EXPECT_EQ(b.Draw(&measure, &strings), (Lines{"bbbbbbbbb"}));
    // The key has no entry yet when it is set; the text is looked up at the draw.
    b.label.SetKey("other");
    strings.Set("other", "cc cc");
    EXPECT_EQ(b.Draw(&measure, &strings), (Lines{"cc cc"}));
}

TEST(LabelTest, TheSameWordsAgainAreNeitherMeasuredNorWrappedAgain) {
    ui_test::HalfWidthMeasure measure;
    LabelBox b(100, 100);
    b.label.wrap = true;
    b.label.SetText("one two three four");
    b.Draw(&measure);
    // Shows that the first draw does reach the counter, without which the cases expecting no calls
    // would prove nothing.
    ASSERT_GT(measure.calls, 0);

    struct Case {
        const char* name;
        std::function<void(LabelBox&)> change;
        bool measuresAgain;
        Lines after;
    };
    // The cases run in order on one label, and each starts from what the one before left: the
    // narrower box still holds "one two three five", and the last case still has width 80. There,
    // five pixels a glyph put "one two three" at 65 and the whole text at 90, so only "five" moves
    // down. Fields such as wrap are written directly, so the draw has to compare them itself.
    const Case cases[] = {
        {"nothing", [](LabelBox&) {}, false, {"one two", "three four"}},
        {"the same text",
         [](LabelBox& x) { x.label.SetText("one two three four"); },
         false,
         {"one two", "three four"}},
        {"new text",
         [](LabelBox& x) { x.label.SetText("one two three five"); },
         true,
         {"one two", "three five"}},
        {"a narrower box",
         [](LabelBox& x) {
             x.box.w = 80;
             x.Layout();
         },
         true,
         {"one two", "three", "five"}},
        {"wrapping switched off", [](LabelBox& x) { x.label.wrap = false; }, true, {"one two three five"}},
        {"wrapping back on", [](LabelBox& x) { x.label.wrap = true; }, true, {"one two", "three", "five"}},
        {"another size", [](LabelBox& x) { x.label.fontSize = 10; }, true, {"one two three", "five"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(b);
        // Reset after the change, so only measuring done by the draw counts.
        measure.calls = 0;
        b.target.list.Clear();
        auto painter = b.target.Painter(&measure);
        // Drawn here and not through LabelBox::Draw, which would ask for the lines before the
        // count is checked.
        b.label.Draw(painter);
        EXPECT_EQ(measure.calls > 0, c.measuresAgain);
        std::vector<std::string> lines;
        for (auto l : b.label.Lines(painter)) lines.emplace_back(l);
        EXPECT_EQ(lines, c.after);
    }
}

}  // namespace
