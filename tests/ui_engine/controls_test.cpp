/*
 * Checks the toggle, the slider and the scroll list, partly by direct calls and partly through
 * pointer input on a canvas. Toggle and slider report through onValueChanged, and the tests keep
 * what the listeners hear, so silence can be checked as well as values. The scroll list gets its
 * cells from makeCell and has them filled by bindCell; the fixture counts both calls to show that
 * a small pool of cells is reused as rows come into view. Counts, jumps and drags reach the cells
 * at the next Layout, so that comes before the cells are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "ui_fixtures.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::ScrollList;
using engine::ui::Slider;
using engine::ui::Toggle;
using engine::ui::Widget;

// Init sets state without telling anyone and puts the knob in place. SetOn and Click tell the
// listeners, but the knob follows later, as Tick moves it over slideSeconds.
TEST(ToggleTest, InitIsSilentAndSetOnTellsOfChangesOnly) {
    Toggle toggle;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    toggle.Init(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(toggle.knob(), 1.0f);  // at its side at once
    toggle.SetOn(true);
    EXPECT_TRUE(heard.empty());

    // The second call changes nothing, so a single false is heard.
    toggle.SetOn(false);
    toggle.SetOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(toggle.knob(), 1.0f);  // slides on the ticks
    toggle.Tick(toggle.slideSeconds / 2);
    EXPECT_NEAR(toggle.knob(), 0.5f, 1e-5f);
    // One and a half slides in all: the knob stops at its end rather than passing it.
    toggle.Tick(toggle.slideSeconds);
    EXPECT_FLOAT_EQ(toggle.knob(), 0.0f);

    toggle.Init(true);
    EXPECT_EQ(heard, std::vector<bool>{false});
    // A click flips the switch from on to off, which gives the second false.
    EXPECT_TRUE(toggle.Click());
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.isOn());
}

// Listeners hear the value after clamping, so setting 7 reports 1. Setting the value already held
// tells nothing.
TEST(SliderTest, ValuesAreClampedAndOnlyChangesAreTold) {
    struct Case {
        const char* name;
        float set;
        bool silent;
        float want;
        bool told;
    };
    // Not-a-number compares false with any bound, so a plain clamp would let it through; the
    // slider has to refuse it and keep 0.5. Infinity compares normally and clamps to 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case starts from 0.5.
    const Case cases[] = {
        {"inside", 0.25f, false, 0.25f, true},
        {"below", -0.5f, false, 0.0f, true},
        {"above", 7.0f, false, 1.0f, true},
        {"the same", 0.5f, false, 0.5f, false},
        {"silent", 0.75f, true, 0.75f, false},
        {"not a number is refused", nan, false, 0.5f, false},
        {"infinity is the end", std::numeric_limits<float>::infinity(), false, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider;
        // Silent, and before the listener is added, so the starting value is never among what was
        // heard.
        slider.SetValue(0.5f, true);
        std::vector<float> heard;
        slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
        slider.SetValue(c.set, c.silent);
        EXPECT_FLOAT_EQ(slider.value(), c.want);
        EXPECT_EQ(heard, c.told ? std::vector<float>{c.want} : std::vector<float>{});
    }
}

class SliderDragTest : public ui_test::UiTest {
protected:
    SliderDragTest() {
        ui_test::Place(slider, 100, 100, 200, 40);
        // Gives the slider its place on the screen before the first press has to find it.
        Layout();
    }
    // Declared before the slider, which is added to it: members are initialised in the order they
    // stand, and before the constructor's body runs.
    engine::ui::Canvas& canvas = MakeCanvas("settings");
    Slider& slider = canvas.root().Add<Slider>("Music");
};

TEST_F(SliderDragTest, DraggingSetsTheValueAlongTheTrack) {
    // The track runs from x = 100 to 300, so 150 is (150 - 100) / 200 = 0.25 and 250 is 0.75. Past
    // either end the value is clamped.
    Press({150, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Move({250, 200});  // off the track: still dragged
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    Move({900, 120});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Move({0, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    Release({0, 120});
    Move({200, 120});  // no press: nothing moves
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);

    slider.interactable = false;
    // On a working slider x = 200 would set 0.5, so the unchanged 0 shows that the press was
    // refused.
    Press({200, 120});
    Move({250, 120});
    Release({250, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

// A list 300 x 400 at the top-left of a 960 x 540 screen; rows of 80 with 8 between (a pitch of
// 88), so five rows show at most partly at once and the list makes seven cells.
class ScrollListTest : public ui_test::UiTest {
protected:
    // Row height plus the gap, 80 + 8; it has to agree with the two values set in the constructor.
    static constexpr float kPitch = 88.0f;

    ScrollListTest() {
        ui_test::Place(list, 0, 0, 300, 400);
        list.itemExtent = 80.0f;
        list.spacing = 8.0f;
        list.makeCell = [this] {
            ++made;
            auto cell = std::make_unique<Button>();
            // Asks for the row at the time of the click, because a cell shows different rows over
            // its life and a row stored here would go stale. The raw pointer is taken since the
            // cell itself is handed to the list.
            cell->onClick.AddListener([this, c = cell.get()] { clickedRows.push_back(list.RowOf(*c)); });
            auto& text = cell->Add<Label>("Text");
            // Anchored to opposite corners with no size of its own, the label covers the whole
            // cell.
            text.rect.anchorMin = {0, 0};
            text.rect.anchorMax = {1, 1};
            text.rect.size = {};
            return cell;
        };
        // Called whenever a cell takes on a row, so it must overwrite whatever the cell showed
        // before.
        list.bindCell = [this](Widget& cell, int row) {
            ++binds;
            cell.FindAs<Label>("Text")->SetText("Row " + std::to_string(row));
        };
    }
    // Cells without a row stay children of the list but are switched off, so they are left out
    // here.
    std::vector<Widget*> ActiveCells() const {
        std::vector<Widget*> out;
        for (const auto& c : list.children())
            if (c->active()) out.push_back(c.get());
        return out;
    }
    // Every shown cell stands in its row's slot and says its row.
    void ExpectCellsMatchRows() {
        for (Widget* cell : ActiveCells()) {
            const int row = list.RowOf(*cell);
            // Leaves this helper only; the calling test goes on with the failure recorded.
            ASSERT_GE(row, 0);
            // The list's top is at y = 0, so a row's place is its offset less the scroll: row 12
            // at scroll 880 stands at 1056 - 880 = 176.
            EXPECT_FLOAT_EQ(cell->screenRect().y, kPitch * static_cast<float>(row) - list.scroll());
            EXPECT_EQ(cell->FindAs<Label>("Text")->text(), "Row " + std::to_string(row));
        }
    }

    engine::ui::Canvas& canvas = MakeCanvas("shop");
    ScrollList& list = canvas.root().Add<ScrollList>("list");
    int made = 0, binds = 0;
    std::vector<int> clickedRows;
};

TEST_F(ScrollListTest, MakesOnlyTheCellsItCanShowPlusTwo) {
    list.SetItemCount(1000);
    Layout();
    // 400 / 88 rounds up to 5 rows, and two more make 7.
    EXPECT_EQ(made, 7);
    EXPECT_EQ(list.children().size(), 7u);
    EXPECT_EQ(binds, 7);
    ExpectCellsMatchRows();
    // Jumps as far as row 950 must be served by the same seven cells.
    for (int i = 0; i < 20; ++i) {
        list.JumpTo(i * 50);
        Layout();
    }
    EXPECT_EQ(made, 7);

    // A list outside any canvas, laid out by hand and with no bindCell. Three rows need fewer than
    // seven cells, so no more than three are made.
    ScrollList shortList;
    int shortMade = 0;
    shortList.makeCell = [&shortMade] {
        ++shortMade;
        return std::make_unique<Widget>();
    };
    ui_test::Place(shortList, 0, 0, 300, 400);
    shortList.itemExtent = 80.0f;
    shortList.spacing = 8.0f;
    shortList.SetItemCount(3);
    shortList.Layout({0, 0, 960, 540}, 1.0f, 1.0f);
    EXPECT_EQ(shortMade, 3);
}

TEST_F(ScrollListTest, JumpToPutsTheRowAtTheTopAsFarAsTheEndAllows) {
    list.SetItemCount(1000);
    // 88000 - 8 - 400 = 87592: no gap follows the last row. Row 998 would need 87824 and is held
    // at this limit, where 87592 / 88 is about 995.4, so row 995 is the first in view.
    const float maxScroll = kPitch * 1000 - 8 - 400;  // the last row's bottom on the list's bottom
    struct Case {
        const char* name;
        int index;
        float scroll;
        int first;
    };
    const Case cases[] = {
        {"a row in the middle", 500, 500 * kPitch, 500},
        {"the first", 0, 0, 0},
        {"near the end: held at the end", 998, maxScroll, 995},
        {"past the end", 5000, maxScroll, 995},
        {"before the start", -3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.JumpTo(c.index);
        Layout();
        EXPECT_FLOAT_EQ(list.scroll(), c.scroll);
        EXPECT_EQ(list.firstVisibleRow(), c.first);
        ExpectCellsMatchRows();
    }
    // At the end the last row closes the list.
    list.JumpTo(999);
    Layout();
    // Without this flag the loop would pass if row 999 had no cell at all.
    bool sawLast = false;
    for (Widget* cell : ActiveCells()) {
        if (list.RowOf(*cell) != 999) continue;
        sawLast = true;
        EXPECT_FLOAT_EQ(cell->screenRect().y + cell->screenRect().h, 400.0f);
    }
    EXPECT_TRUE(sawLast);
}

TEST_F(ScrollListTest, DraggingScrollsAndRebindsOnlyTheCellsThatCameIn) {
    list.SetItemCount(1000);
    Layout();
    binds = 0;
    Press({150, 300});
    // The content follows the finger, so moving up by 88 raises the scroll by 88. The cells held
    // rows 0 to 6 and now hold 1 to 7.
    Move({150, 300 - kPitch});  // up by one row
    Layout();
    EXPECT_FLOAT_EQ(list.scroll(), kPitch);
    EXPECT_EQ(list.firstVisibleRow(), 1);
    EXPECT_EQ(binds, 1);  // row 0 left, row 7 came in
    ExpectCellsMatchRows();

    // The finger is now at y = -8, off the screen, and the drag goes on. At scroll 308 the cells
    // hold rows 3 to 9, so rows 8 and 9 bring the binds from 1 to 3.
    Move({150, 300 - 3.5f * kPitch});
    Layout();
    EXPECT_FLOAT_EQ(list.scroll(), 3.5f * kPitch);
    EXPECT_EQ(binds, 3);
    ExpectCellsMatchRows();

    Move({150, 900});  // far down: held at the top
    Release({150, 900});
    Layout();
    EXPECT_FLOAT_EQ(list.scroll(), 0.0f);
    ExpectCellsMatchRows();
    EXPECT_TRUE(clickedRows.empty());  // a drag is no click
}

// Three rows take 3 * 88 - 8 = 256 of the 400, so there is nowhere to scroll. Dropping the count
// to zero must also switch off the cells already made.
TEST_F(ScrollListTest, AFewRowsDoNotScroll) {
    list.SetItemCount(3);
    Layout();
    Press({150, 100});
    Move({150, 10});
    Layout();
    EXPECT_FLOAT_EQ(list.scroll(), 0.0f);
    EXPECT_EQ(ActiveCells().size(), 3u);
    Release({150, 10});
    list.SetItemCount(0);
    Layout();
    EXPECT_TRUE(ActiveCells().empty());
}

TEST_F(ScrollListTest, ACellIsTappedWhereItShowsAndNotBeyondTheList) {
    list.SetItemCount(1000);
    list.JumpTo(10);
    Layout();
    // At scroll 880, y = 216 is 1096 in the content: row 12 starts at 1056, so the tap lands 40
    // into it.
    Tap({150, 2 * kPitch + 40});  // the third row shown
    EXPECT_EQ(clickedRows, std::vector<int>{12});
    // Row 14 stands from 352 to 432: its part below the list's bottom (400) is not the list's.
    EXPECT_NE(ui().HitTest({150, 380}), nullptr);
    // The cell's own rectangle reaches this point, so the hit test has to cut it off at the list's
    // edge.
    EXPECT_EQ(ui().HitTest({150, 420}), nullptr);
    Tap({150, 420});
    EXPECT_EQ(clickedRows, std::vector<int>{12});
}

TEST_F(ScrollListTest, ADragThatStartsOnACellsButtonScrollsTheList) {
    list.SetItemCount(1000);
    Layout();
    Press({150, 300});
    // Five units are too few to count as a drag, so the button keeps its press and the list stays
    // still.
    Move({150, 295});  // a shake is still a press on the button
    Layout();
    EXPECT_FLOAT_EQ(list.scroll(), 0.0f);
    Move({150, 200});
    Layout();
    // The full 300 - 200 counts, including the part moved before the drag was recognised. The
    // button loses its press to the list, so the release clicks nothing.
    EXPECT_FLOAT_EQ(list.scroll(), 100.0f);  // from where the press began
    Release({150, 200});
    EXPECT_TRUE(clickedRows.empty());
}

TEST_F(ScrollListTest, ASwitchedOffListDoesNotScroll) {
    list.SetItemCount(1000);
    Layout();
    // y = 84 lies in the gap between row 0 (0 to 80) and row 1 (from 88), so the press meets the
    // list itself and not a cell's button.
    Press({150, 84});  // a drag down at the top leaves the list where it is
    Move({150, 300});
    Release({150, 300});
    list.interactable = false;
    Layout();
    struct Case {
        const char* name;
        Vec2 press;
    };
    // Two ways into a drag: handed over from a cell's button, or begun on the list directly.
    // Switching the list off must stop both.
    const Case cases[] = {{"pressed on a cell", {150, 300}}, {"pressed between two cells", {150, 84}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.press);
        // A small move first and then one well past the drag threshold, as a real finger would do.
        Move({c.press.x, c.press.y - 4});
        Move({c.press.x, c.press.y - 60});
        Release({c.press.x, c.press.y - 60});
        Layout();
        EXPECT_FLOAT_EQ(list.scroll(), 0.0f);
    }
    EXPECT_TRUE(clickedRows.empty());
}

}  // namespace
