/*
 * Drives the widget layer's pointer handling and checks which widget is hit, which one clicks and
 * which one merely looks pressed. The fixture lays two buttons on a lower canvas and leaves an
 * upper one empty; a test adds covers or groups there, calls Layout to give them their screen
 * rectangles, and then asks HitTest or sends touches through Press, Move, Release and Tap. Clicks
 * land in integers that the button listeners hold by reference, so those integers must live as
 * long as touches are sent. Tests that run a table of cases share one tree between the cases, and
 * therefore put back switches and counters as they go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui_fixtures.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::Widget;

constexpr Vec2 kOnPlay{150, 130};  // inside "Play" (100, 100, 200 x 80)
constexpr Vec2 kOnShop{450, 130};  // inside "Shop" (400, 100, 200 x 80)
// Outside both menu buttons but still on the 960 x 540 screen, so a full-screen cover would be hit
// here while the bare menu is not.
constexpr Vec2 kNowhere{900, 500};

// A menu canvas with two buttons; a popup canvas above it starts empty.
class PointerTest : public ui_test::UiTest {
protected:
    // The body runs after the member initializers below, so both canvases exist and the counters
    // are already zero when the listeners take references to them.
    PointerTest() {
        AddButton(menu.root(), "Play", {100, 100, 200, 80}, playClicks);
        AddButton(menu.root(), "Shop", {400, 100, 200, 80}, shopClicks);
        Layout();
    }
    // Looks the button up afresh and dereferences the result unchecked, so a test that calls this
    // must keep a "Play" button under the menu's root.
    Button& play() { return *menu.root().FindAs<Button>("Play"); }

    // Members are initialized in declaration order, so the menu is made before the popup. The
    // equal-order case below depends on that; swapping these two lines would reverse its result.
    Canvas& menu = MakeCanvas("menu", 0);
    Canvas& popup = MakeCanvas("popup", 10);
    int playClicks = 0, shopClicks = 0;
};

// The cover fills the whole screen and the Play button lies under it, so whichever canvas is on
// top decides the hit, the order of Shown() and the click.
TEST_F(PointerTest, TheTopmostCanvasTakesThePointer) {
    int coverClicks = 0;
    auto& cover = AddButton(popup.root(), "Cover", {0, 0, 960, 540}, coverClicks);
    struct Case {
        const char* name;
        int menuOrder, popupOrder;
        bool coverWins;
    };
    // The popup canvas was made after the menu: at equal orders it is the one on top.
    const Case cases[] = {
        {"higher order above", 0, 10, true},
        {"higher order below though made later", 10, 0, false},
        {"equal orders: the later canvas", 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu.sortOrder = c.menuOrder;
        popup.sortOrder = c.popupOrder;
        Layout();
        Widget* want = c.coverWins ? static_cast<Widget*>(&cover) : &play();
        EXPECT_EQ(ui().HitTest(kOnPlay), want);
        ASSERT_EQ(ui().Shown().size(), 2u);
        // Shown() lists the topmost canvas first, the same order in which the pointer meets them.
        EXPECT_EQ(ui().Shown().front(), c.coverWins ? &popup : &menu);
        // The listeners keep adding to the same two integers, so without this the second case
        // would see the first case's clicks.
        playClicks = coverClicks = 0;
        Tap(kOnPlay);
        EXPECT_EQ(coverClicks, c.coverWins ? 1 : 0);
        EXPECT_EQ(playClicks, c.coverWins ? 0 : 1);
    }
}

// "Over" spans x 120 to 170 and y 110 to 160, so kOnPlay at (150, 130) lies in both buttons while
// (250, 130) lies in Play alone.
TEST_F(PointerTest, TheLaterSiblingIsHitFirst) {
    int overClicks = 0;
    auto& over = AddButton(menu.root(), "Over", {120, 110, 50, 50}, overClicks);
    Layout();
    EXPECT_EQ(ui().HitTest(kOnPlay), &over);
    EXPECT_EQ(ui().HitTest({250, 130}), &play());  // beside the small one

    // Reordering counts at once: there is no Layout between this and the next hit test.
    play().SetAsLastSibling();
    EXPECT_EQ(ui().HitTest(kOnPlay), &play());
    Tap(kOnPlay);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(overClicks, 0);
}

TEST_F(PointerTest, HiddenWidgetsAreNotHit) {
    int coverClicks = 0;
    // The group starts at the screen's corner, so the cover's coordinates inside it are screen
    // coordinates too. The extra level lets a case hide the cover through its parent.
    auto& group = popup.root().Add<Widget>("group");
    ui_test::Place(group, 0, 0, 960, 540);
    auto& cover = AddButton(group, "Cover", {0, 0, 960, 540}, coverClicks);
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    // Each entry turns off one thing, on the cover or on its parent, and is expected to let the
    // pointer fall through to the menu below.
    const Case cases[] = {
        {"inactive", [&] { cover.SetActive(false); }},
        {"inactive parent", [&] { group.SetActive(false); }},
        {"fully transparent", [&] { cover.alpha = 0.0f; }},
        {"fully transparent parent", [&] { group.alpha = 0.0f; }},
        {"not a raycast target", [&] { cover.raycastTarget = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes all the switches a previous case may have thrown, so that a miss can be blamed on
        // this case's own hide().
        cover.SetActive(true);
        group.SetActive(true);
        cover.alpha = group.alpha = 1.0f;
        cover.raycastTarget = true;
        Layout();
        // Proves the cover was in the way before it is hidden; without this the later hit on Play
        // could pass for the wrong reason.
        ASSERT_EQ(ui().HitTest(kOnPlay), &cover);
        c.hide();
        Layout();
        EXPECT_EQ(ui().HitTest(kOnPlay), &play());
        playClicks = coverClicks = 0;
        Tap(kOnPlay);
        EXPECT_EQ(playClicks, 1);
        EXPECT_EQ(coverClicks, 0);
    }
    // The last case leaves the cover out of raycasting, so Play is what lies under kOnPlay and
    // nothing takes the pointer at kNowhere.
    EXPECT_TRUE(ui().IsPointerOver(kOnPlay));
    EXPECT_FALSE(ui().IsPointerOver(kNowhere));
    EXPECT_EQ(ui().HitTest(kNowhere), nullptr);
}

// Not interactable differs from hidden: the cover has the same rectangle as Play and still takes
// the hit, so the touch is swallowed instead of reaching the button below.
TEST_F(PointerTest, ADisabledButtonBlocksButDoesNotClick) {
    int coverClicks = 0;
    auto& cover = AddButton(popup.root(), "Cover", {100, 100, 200, 80}, coverClicks);
    cover.interactable = false;
    Layout();
    EXPECT_TRUE(ui().IsPointerOver(kOnPlay));
    EXPECT_EQ(ui().HitTest(kOnPlay), &cover);

    // Tap sends down and up in one snapshot, while Press and Release use two; the disabled button
    // has to ignore both forms.
    Tap(kOnPlay);
    Press(kOnPlay);
    EXPECT_FALSE(cover.pressed());
    Release(kOnPlay);
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(cover.CurrentColor(), cover.disabledColor);
}

// Each case replays a list of touches and compares both counters, so a click that lands on the
// wrong button is caught as well as one that is missing.
TEST_F(PointerTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    enum class Act { Press, Move, Release, Tap };
    struct Touch {
        Act act;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        int play, shop;
    };
    // Ten units from kOnPlay in each direction and still on Play, which shows that a small slide
    // inside the button keeps the click.
    const Vec2 alsoOnPlay{160, 140};
    const Case cases[] = {
        {"press and release", {{Act::Press, kOnPlay}, {Act::Release, kOnPlay}}, 1, 0},
        {"down and up in one frame", {{Act::Tap, kOnPlay}}, 1, 0},
        {"held over several frames",
         {{Act::Press, kOnPlay}, {Act::Move, kOnPlay}, {Act::Move, alsoOnPlay}, {Act::Release, alsoOnPlay}},
         1,
         0},
        {"pressed on one, released on another",
         {{Act::Press, kOnPlay}, {Act::Move, kOnShop}, {Act::Release, kOnShop}},
         0,
         0},
        {"released beside it", {{Act::Press, kOnPlay}, {Act::Release, kNowhere}}, 0, 0},
        {"slid off and back",
         {{Act::Press, kOnPlay}, {Act::Move, kNowhere}, {Act::Move, kOnPlay}, {Act::Release, kOnPlay}},
         1,
         0},
        {"pressed beside, released on it", {{Act::Press, kNowhere}, {Act::Release, kOnPlay}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playClicks = shopClicks = 0;
        for (const Touch& t : c.touches) {
            if (t.act == Act::Press) Press(t.at);
            if (t.act == Act::Move) Move(t.at);
            if (t.act == Act::Release) Release(t.at);
            if (t.act == Act::Tap) Tap(t.at);
        }
        EXPECT_EQ(playClicks, c.play);
        EXPECT_EQ(shopClicks, c.shop);
        // However the gesture ended, nothing stays pressed, so no case hands a held button to the
        // next.
        EXPECT_FALSE(play().pressed());
    }
}

TEST_F(PointerTest, AButtonLooksPressedOnlyWhileThePointerIsOnIt) {
    Press(kOnPlay);
    EXPECT_TRUE(play().pressed());
    EXPECT_EQ(play().CurrentColor(), play().pressedColor);
    // The pointer is still held here, only elsewhere: the look drops back to the normal colour but
    // the press is remembered.
    Move(kNowhere);
    EXPECT_FALSE(play().pressed());
    EXPECT_EQ(play().CurrentColor(), play().color);
    // Coming back without a new press is enough to look pressed again.
    Move(kOnPlay);
    EXPECT_TRUE(play().pressed());
    Release(kOnPlay);
    EXPECT_FALSE(play().pressed());
}

// The switch is set on the parent alone; both controls must refuse touches and ClickByName, and
// must work again once it is set back.
TEST_F(PointerTest, AGroupSwitchDisablesEveryControlBelowIt) {
    auto& group = popup.root().Add<Widget>("group");
    // The group starts at y 300, so "Ok" covers y 320 to 400 and "Sound" y 320 to 380 on the
    // screen. That is why both touch points use y 350.
    ui_test::Place(group, 0, 300, 960, 240);
    int okClicks = 0, flips = 0;
    auto& ok = AddButton(group, "Ok", {100, 20, 200, 80}, okClicks);
    auto& sound = group.Add<engine::ui::Toggle>("Sound");
    ui_test::Place(sound, 400, 20, 120, 60);
    sound.onValueChanged.AddListener([&flips](bool) { ++flips; });
    const Vec2 onOk{150, 350}, onSound{450, 350};
    Layout();

    // No Layout follows this change or the one that undoes it; the controls look at the group's
    // state when they are asked.
    group.interactable = false;
    EXPECT_FALSE(ok.interactableInHierarchy());
    EXPECT_EQ(ok.CurrentColor(), ok.disabledColor);
    Tap(onOk);
    Tap(onSound);
    EXPECT_FALSE(ui().ClickByName("Ok"));
    EXPECT_FALSE(ui().ClickByName("Sound"));
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(sound.isOn());
    EXPECT_TRUE(ui().IsPointerOver(onOk));  // still blocks what lies below

    group.interactable = true;
    Tap(onOk);
    Tap(onSound);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(sound.isOn());
}

// The press was taken while the button was still on, so this fails if interactable is tested at
// the press alone and not again at the release.
TEST_F(PointerTest, APressOnAControlSwitchedOffMidwayDoesNotAct) {
    Press(kOnPlay);
    play().interactable = false;
    Release(kOnPlay);
    EXPECT_EQ(playClicks, 0);
}

// Swapping the root takes the pressed cover away before the release arrives, so the pointer's
// memory of it must not be used afterwards.
TEST_F(PointerTest, AControlDestroyedWhilePressedIsForgotten) {
    int coverClicks = 0;
    AddButton(popup.root(), "Cover", {100, 100, 200, 80}, coverClicks);
    Layout();
    Press(kOnPlay);
    popup.SetRoot(std::make_unique<Widget>("empty"));
    // Play now lies under the pointer, but the press did not begin on it, so it must not click
    // either.
    Release(kOnPlay);
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(playClicks, 0);
    // A whole new tap works, so the lost press has not blocked later ones.
    Tap(kOnPlay);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(PointerTest, ATapFromThePlatformReachesTheButtonInTheFrame) {
    engine::ScriptedEvents events;
    engine->SetPlatformEvents(&events);
    // Scheduled for the next frame, since the current one has already begun counting; Step(4) then
    // leaves room for the press and the release.
    events.Tap(engine::Time::frameCount() + 1, kOnPlay, 2);
    Step(4);
    // The event source is a local, so the engine must let go of it before the test returns.
    engine->SetPlatformEvents(nullptr);
    EXPECT_EQ(playClicks, 1);
}

// ClickByName clicks what the player could press, and only that.
TEST_F(PointerTest, ClickByNameClicksOnlyAShownUncoveredControl) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool clicked;
    };
    // Declared outside the table because two of the lambdas store the widget they add in it.
    Widget* blocker = nullptr;
    const Case cases[] = {
        {"shown and free", [] {}, true},
        {"inactive", [&] { play().SetActive(false); }, false},
        {"inside an inactive panel", [&] { menu.root().SetActive(false); }, false},
        {"canvas disabled", [&] { menu.SetEnabled(false); }, false},
        {"transparent", [&] { play().alpha = 0.0f; }, false},
        {"not interactable", [&] { play().interactable = false; }, false},
        {"inside a switched-off group", [&] { menu.root().interactable = false; }, false},
        {"covered by a later canvas's blocker",
         [&] {
             blocker = &popup.root().Add<Widget>("blocker");
             ui_test::Place(*blocker, 0, 0, 960, 540);
             blocker->raycastTarget = true;
         },
         false},
        {"a blocker that does not take the pointer",
         [&] {
             blocker = &popup.root().Add<Widget>("glass");
             // raycastTarget is left as a plain widget has it, and the expected click shows that
             // such a widget does not take the pointer even when it covers the screen.
             ui_test::Place(*blocker, 0, 0, 960, 540);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root drops whatever blocker the previous case added.
        popup.SetRoot(std::make_unique<Widget>("popupRoot"));
        // Anchors at opposite corners with no extra size make the root fill its canvas, so
        // blockers placed from its top-left corner start at the screen's corner.
        popup.root().rect.anchorMin = {0, 0};
        popup.root().rect.anchorMax = {1, 1};
        popup.root().rect.size = {};
        // Puts back each switch that the cases touch on the menu, its root and the button; a case
        // that turns off something new needs its line here.
        menu.SetEnabled(true);
        menu.root().SetActive(true);
        menu.root().interactable = true;
        play().SetActive(true);
        play().alpha = 1.0f;
        play().interactable = true;
        c.setUp();
        Layout();
        playClicks = 0;
        // The return value and the counter must agree: a refused call clicks nothing, an accepted
        // one clicks once.
        EXPECT_EQ(ui().ClickByName("Play"), c.clicked);
        EXPECT_EQ(playClicks, c.clicked ? 1 : 0);
    }
    EXPECT_FALSE(ui().ClickByName("NoSuchButton"));
}

TEST_F(PointerTest, ClickByNameFindsTheShownOneOfSameNamedButtons) {
    // Two popups under one canvas each have a close button; only the second is showing.
    int firstCloses = 0, secondCloses = 0;
    auto& first = popup.root().Add<Widget>("PopupShop");
    auto& second = popup.root().Add<Widget>("PopupPause");
    for (Widget* p : {&first, &second}) ui_test::Place(*p, 0, 0, 960, 540);
    AddButton(first, "BtnClose", {800, 20, 60, 60}, firstCloses);
    AddButton(second, "BtnClose", {700, 20, 60, 60}, secondCloses);
    first.SetActive(false);
    Layout();
    EXPECT_TRUE(ui().ClickByName("BtnClose"));
    EXPECT_EQ(secondCloses, 1);
    EXPECT_EQ(firstCloses, 0);
    // A parent's name before the slash narrows the search to that popup, and the one named here is
    // hidden, so the call is refused instead of falling back to the other button.
    EXPECT_FALSE(ui().ClickByName("PopupShop/BtnClose"));
    EXPECT_TRUE(ui().ClickByName("PopupPause/BtnClose"));
    EXPECT_EQ(secondCloses, 2);

    // Both showing: the later one is on top and is the one the player would reach.
    first.SetActive(true);
    // The buttons do not overlap (x 800 to 860 against 700 to 760), so it is the sibling order,
    // not one covering the other, that decides between them.
    first.SetAsLastSibling();
    Layout();
    EXPECT_TRUE(ui().ClickByName("BtnClose"));
    EXPECT_EQ(firstCloses, 1);
}

TEST_F(PointerTest, ClickByNameReachesAButtonThroughItsCaption) {
    auto& caption = play().Add<Widget>("Caption");
    caption.rect.anchorMin = {0, 0};
    caption.rect.anchorMax = {1, 1};
    caption.rect.size = {};
    caption.raycastTarget = true;  // a picture on the button that takes the pointer for it
    Layout();
    EXPECT_EQ(ui().HitTest(kOnPlay), &caption);
    // The hit is the caption, yet the widget that acts on the pointer is found above it.
    // ClickByName has to compare handlers in this way, or the caption would count as a cover.
    EXPECT_EQ(ui().HitTest(kOnPlay)->PointerHandler(), &play());
    EXPECT_TRUE(ui().ClickByName("Play"));
    Tap(kOnPlay);
    // One click came by name and one from the tap.
    EXPECT_EQ(playClicks, 2);
    EXPECT_FALSE(ui().ClickByName("Caption"));  // no control of its own
}

}  // namespace
