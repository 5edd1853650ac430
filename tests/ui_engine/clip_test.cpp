/*
 * Checks clip playback from the inside out: sampling one track, setting one property on a widget,
 * then a player that does both as time passes. ClipPlayerTest drives a player by hand over a small
 * widget tree, passing chosen times to Tick, so its results do not depend on a running engine.
 * Play shows the clip's start at once, Tick moves it on, and the callback comes when the end is
 * reached. CanvasClipTest then plays a clip through a canvas, where engine frames supply the time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_clip.h"
#include "ui_fixtures.h"

namespace {

using engine::ui::Image;
using engine::ui::UiClip;
using engine::ui::UiClipPlayer;
using engine::ui::UiProperty;
using engine::ui::Widget;

// Builds a track from {time, value} keys, listed in time order here. The target is a widget's path
// below the root, such as "Panel/Bar".
UiClip::Track MakeTrack(std::string target, UiProperty property, std::vector<UiClip::Key> keys) {
    UiClip::Track t;
    t.target = std::move(target);
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

// Between two keys the share of the way s is eased as 3s² - 2s³. At t = 0.25 that is 0.1875 -
// 0.03125 = 0.15625, so 1.5625 of the 10; at 0.75 it is 0.84375. Halfway stays exactly half.
TEST(UiClipTest, SamplesEaseBetweenKeysAndHoldPastTheEnds) {
    const auto track = MakeTrack("p", UiProperty::X, {{0, 0}, {1, 10}, {2, 10}, {3, 0}});
    struct Case {
        float t, want;
    };
    const Case cases[] = {
        {-1, 0},   {0, 0},           {0.25f, 1.5625f},  // eased: slow out of a key
        {0.5f, 5}, {0.75f, 8.4375f}, {1, 10},          {1.5f, 10}, {2.5f, 5}, {3, 0}, {9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t);
        EXPECT_NEAR(track.Sample(c.t), c.want, 1e-4f);
    }
    // A single key has no neighbour to ease towards, so its value holds before and after it.
    EXPECT_FLOAT_EQ(MakeTrack("p", UiProperty::X, {{0.5f, 7}}).Sample(0.0f), 7);
    EXPECT_FLOAT_EQ(MakeTrack("p", UiProperty::X, {{0.5f, 7}}).Sample(2.0f), 7);
    // Two keys at one time make a jump: the shared time itself still gives the earlier value, and
    // anything later gives the second.
    EXPECT_FLOAT_EQ(MakeTrack("p", UiProperty::X, {{1, 2}, {1, 4}}).Sample(1.0f), 2);  // a step
    EXPECT_FLOAT_EQ(MakeTrack("p", UiProperty::X, {{1, 2}, {1, 4}}).Sample(1.001f), 4);
}

TEST(UiClipTest, PropertiesSetTheirWidget) {
    struct Case {
        const char* name;
        UiProperty property;
        float value;
        // A plain function pointer is enough, as the readers below capture nothing and so convert
        // to it.
        float (*read)(const Image&);
        float want;
    };
    const auto x = [](const Image& w) { return w.rect.position.x; };
    const auto y = [](const Image& w) { return w.rect.position.y; };
    const auto alpha = [](const Image& w) { return w.alpha; };
    const auto scale = [](const Image& w) { return w.scale; };
    const Case cases[] = {
        {"x", UiProperty::X, 12, x, 12},
        {"y", UiProperty::Y, -30, y, -30},
        {"alpha", UiProperty::Alpha, 0.25f, alpha, 0.25f},
        {"alpha is held to 0..1", UiProperty::Alpha, 1.5f, alpha, 1.0f},
        {"scale", UiProperty::Scale, 1.25f, scale, 1.25f},
        {"scale never turns inside out", UiProperty::Scale, -1, scale, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        engine::ui::SetUiProperty(image, c.property, c.value);
        EXPECT_FLOAT_EQ(c.read(image), c.want);
    }
    Image bar;
    engine::ui::SetUiProperty(bar, UiProperty::Fill, 0.4f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.4f);
    engine::ui::SetUiProperty(bar, UiProperty::Fill, 3.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    Widget panel;
    // A plain Widget has no fill amount, so the call must cope with a property that its target
    // lacks.
    engine::ui::SetUiProperty(panel, UiProperty::Fill, 0.4f);  // nothing to fill: no change, no fault
    engine::ui::SetUiProperty(panel, UiProperty::Active, 0.0f);
    EXPECT_FALSE(panel.active());
    engine::ui::SetUiProperty(panel, UiProperty::Active, 1.0f);
    EXPECT_TRUE(panel.active());
}

// A popup: a root with a panel that fades and slides in ("Open") and fades out ("Close").
class ClipPlayerTest : public ::testing::Test {
protected:
    // Open lasts 0.5 s, with the slide done at 0.25 s, just where the bar begins to fill. Its
    // "Missing" track names a widget that is not in the tree, so playing Open also shows that such
    // a track is passed over. Close lasts 0.7 s and has no Y track.
    ClipPlayerTest() {
        auto& panel = root.Add<Widget>("Panel");
        panel.Add<Image>("Bar");
        UiClip open;
        open.name = "Open";
        open.tracks = {MakeTrack("Panel", UiProperty::Alpha, {{0, 0}, {0.5f, 1}}),
                       MakeTrack("Panel", UiProperty::Y, {{0, -50}, {0.25f, 0}}),
                       MakeTrack("Panel/Bar", UiProperty::Fill, {{0.25f, 0}, {0.5f, 1}}),
                       MakeTrack("Missing", UiProperty::X, {{0, 3}})};
        UiClip close;
        close.name = "Close";
        close.tracks = {MakeTrack("Panel", UiProperty::Alpha, {{0, 1}, {0.7f, 0}}),
                        MakeTrack("Panel", UiProperty::Active, {{0, 1}, {0.7f, 0}})};
        player.clips["Open"] = open;
        player.clips["Close"] = close;
    }
    Widget& panel() { return *root.Find("Panel"); }
    Image& bar() { return *root.FindAs<Image>("Bar"); }

    Widget root{"root"};
    UiClipPlayer player;
};

TEST_F(ClipPlayerTest, PlayAppliesTheFirstKeysAtOnce) {
    // Set to opaque first, so the 0 read after Play can only come from the clip's first key.
    panel().alpha = 1.0f;
    int finished = 0;
    EXPECT_TRUE(player.Play("Open", root, [&finished] { ++finished; }));
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.current(), "Open");
    EXPECT_FLOAT_EQ(panel().alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel().rect.position.y, -50.0f);
    // The fill track's first key is at 0.25 s; before it the track holds that key's value, so the
    // bar is emptied at once too.
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.0f);
    EXPECT_EQ(finished, 0);

    EXPECT_FALSE(player.Play("Opne", root, [&finished] { ++finished; }));
    EXPECT_EQ(player.current(), "Open");  // an unknown name changes nothing
    EXPECT_FALSE(player.Has("Opne"));
}

TEST_F(ClipPlayerTest, TicksMoveThePropertiesAndFinishOnce) {
    int finished = 0;
    player.Play("Open", root, [&finished] { ++finished; });
    // Halfway through the fade, at the last key of the slide and at the first key of the fill.
    player.Tick(0.25f, root);
    EXPECT_FLOAT_EQ(panel().alpha, 0.5f);
    EXPECT_FLOAT_EQ(panel().rect.position.y, 0.0f);
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.0f);
    // 0.375 s in all, halfway between the fill keys at 0.25 and 0.5.
    player.Tick(0.125f, root);
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.5f);
    EXPECT_EQ(finished, 0);
    player.Tick(1.0f, root);  // past the end: the last keys exactly
    EXPECT_FLOAT_EQ(panel().alpha, 1.0f);
    EXPECT_FLOAT_EQ(bar().fillAmount, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.current(), "");
    // With the clip over, neither another Tick nor Finish may call the callback again.
    player.Tick(1.0f, root);
    player.Finish(root);
    EXPECT_EQ(finished, 1);
}

// Finish applies the last keys wherever the clip stands, here after 0.1 s of 0.7, and calls the
// callback as a clip played to its end would.
TEST_F(ClipPlayerTest, FinishJumpsToTheEnd) {
    int finished = 0;
    player.Play("Close", root, [&finished] { ++finished; });
    player.Tick(0.1f, root);
    player.Finish(root);
    EXPECT_FLOAT_EQ(panel().alpha, 0.0f);
    EXPECT_FALSE(panel().active());
    EXPECT_EQ(finished, 1);
}

// Starting a clip drops the running one together with its callback. A property the new clip does
// not animate keeps the value it had at the cut.
TEST_F(ClipPlayerTest, AClipCutByAnotherNeverFinishes) {
    int opened = 0, closed = 0;
    player.Play("Open", root, [&opened] { ++opened; });
    player.Tick(0.25f, root);
    player.Play("Close", root, [&closed] { ++closed; });
    EXPECT_EQ(player.current(), "Close");
    EXPECT_FLOAT_EQ(panel().alpha, 1.0f);  // the new clip's first keys at once
    player.Tick(0.35f, root);
    EXPECT_FLOAT_EQ(panel().alpha, 0.5f);
    EXPECT_FLOAT_EQ(panel().rect.position.y, 0.0f);  // the cut clip left it where it was
    // Twice 0.35f is exactly 0.7f, so this tick lands on the end of Close with nothing to spare.
    player.Tick(0.35f, root);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel().active());
}

// The player has to be done with Open before it calls back; clearing its state afterwards would
// wipe out the clip the callback has just started.
TEST_F(ClipPlayerTest, AFinishedCallbackMayPlayTheNextClip) {
    int closed = 0;
    player.Play("Open", root, [&] { player.Play("Close", root, [&closed] { ++closed; }); });
    player.Tick(0.5f, root);
    EXPECT_EQ(player.current(), "Close");
    player.Tick(0.7f, root);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(player.playing());
}

// Through the engine: the canvas's clips advance on real time, whatever the time scale.
class CanvasClipTest : public ui_test::UiTest {};

TEST_F(CanvasClipTest, ClipsRunOnUnscaledTime) {
    auto& canvas = MakeCanvas("popup");
    auto& panel = canvas.root().Add<Widget>("Panel");
    UiClip open;
    open.name = "Open";
    open.tracks = {MakeTrack("Panel", UiProperty::Alpha, {{0, 0}, {0.5f, 1}})};
    canvas.clips().clips["Open"] = open;
    int finished = 0;
    engine::Time::SetTimeScale(0.0f);  // paused
    ASSERT_TRUE(canvas.Play("Open", [&finished] { ++finished; }));
    // This canvas has no "Close" clip. The refused call must leave the running Open alone, which
    // the next steps show.
    EXPECT_FALSE(canvas.Play("Close"));
    // 16 frames make 0.25 s, half of the fade, although scaled time stands still.
    Step(16);  // a quarter of a second
    EXPECT_FLOAT_EQ(panel.alpha, 0.5f);
    EXPECT_EQ(finished, 0);
    Step(16);
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
    EXPECT_EQ(finished, 1);
    Step(16);
    EXPECT_EQ(finished, 1);

    // A disabled canvas holds its clip where it is.
    canvas.Play("Open");
    // 8 frames are 0.125 s of the clip. The 64 frames with the canvas off last 1 s, twice the
    // whole clip, so any progress would show.
    Step(8);
    const float held = panel.alpha;
    canvas.SetEnabled(false);
    Step(64);
    EXPECT_FLOAT_EQ(panel.alpha, held);
    canvas.SetEnabled(true);
    // 24 frames added to the first 8 make 32, or 0.5 s: the clip goes on from where it was held
    // and just reaches its end.
    Step(24);
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
}

}  // namespace
