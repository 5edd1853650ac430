/*
 * Checks how queued SDL events turn into the InputSnapshot of one frame. Tests push hand-made
 * events into SDL's queue through the fixture's helpers, then call Poll() once for each simulated
 * frame and read the snapshot. Edges and notices last a single frame, while held states last until
 * a release or a loss of focus, so the number and order of the Poll() calls are part of what is
 * tested.
 */
#include "engine/platform/backend_sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdl_test_support.h"

namespace engine {
namespace {

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver variable when its video subsystem starts, so it has to be set
        // before anything that may start it.
        testing_support::UseDummyVideo();
        std::string error;
        events = SdlPlatformEvents::Create(&error);
        ASSERT_NE(events, nullptr) << error;
        // SDL can queue events of its own and an earlier test may have left some; dropping them
        // means a test sees only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter dropped it and a negative
    // value on failure, so only 1 will do. A failed assert leaves just this helper: the test is
    // marked as failed but runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch; the default
    // of 0 stands for a real mouse. This fills the button member of the event union, so motion
    // events are built in the tests through e.motion instead.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // SDL reports touches as fractions of the window from 0 to 1, so a test that checks positions
    // must make the window size known first. The touch device is the same for all fingers here;
    // fingerId alone tells them apart.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // A non-zero repeat marks the extra key-down events a keyboard sends while a key stays
    // pressed. Only the scancode is filled in, so the tests cover keys by position, not by
    // keycode.
    static void Key(SDL_Scancode code, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        Push(e);
    }
    // For SDL_WINDOWEVENT_SIZE_CHANGED, data1 and data2 carry the new width and height; the other
    // window events used here leave them at 0.
    static void Window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.data1 = data1;
        e.window.data2 = data2;
        Push(e);
    }
    static void Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }

    std::unique_ptr<SdlPlatformEvents> events;
    // Reused for every poll of a test, so a flag that Poll() did not reset would still be set in
    // the next frame.
    InputSnapshot in;
};

TEST_F(SdlEventsTest, MouseButtonGivesEdgesOnlyInItsFrame) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    events->Poll(in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_FALSE(in.pointerUp);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 20}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 15;
    move.motion.y = 25;
    Push(move);
    events->Poll(in);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{15, 25}));

    Mouse(SDL_MOUSEBUTTONUP, 16, 26);
    events->Poll(in);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_FALSE(in.pointerDown);

    // Nothing is queued now, yet the poll must still end the frame: the release edge from the last
    // one has to go.
    events->Poll(in);
    EXPECT_FALSE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(SdlEventsTest, QuickTapInOneFrameIsBothDownAndUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    Mouse(SDL_MOUSEBUTTONUP, 5, 5);
    events->Poll(in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerUp);
    // Held tells the state at the end of the frame, so it is false here although both edges are
    // set.
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(SdlEventsTest, OtherButtonsAreNotThePointer) {
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT);
    events->Poll(in);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(SdlEventsTest, TouchCountsOnceAndScalesToTheWindow) {
    events->SetWindowSize(200, 100);
    // 0.5 of 200 and 0.25 of 100 give (100, 25), the place the mouse copy names as well.
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 25, SDL_TOUCH_MOUSEID);  // SDL's copy of the same touch
    events->Poll(in);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{100, 25}));

    // Later moves scale the same way: 0.75 of 200 is 150 and 0.5 of 100 is 50.
    Finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f);
    events->Poll(in);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_EQ(in.pointerPosition, (Vec2{150, 50}));

    // The copy of the release must not end the touch early, nor a copy alone start one.
    Mouse(SDL_MOUSEBUTTONUP, 150, 50, SDL_TOUCH_MOUSEID);
    events->Poll(in);
    EXPECT_FALSE(in.pointerUp);
    EXPECT_TRUE(in.pointerHeld);

    Finger(SDL_FINGERUP, 1, 0.75f, 0.5f);
    events->Poll(in);
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);

    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    events->Poll(in);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(SdlEventsTest, SecondFingerDoesNotTakeThePointer) {
    events->SetWindowSize(100, 100);
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    // The finger that came down first owns the pointer; following this one would give (90, 90).
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    events->Poll(in);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 10}));

    // Neither the move nor the release of the second finger may count while the first is still
    // down.
    Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    events->Poll(in);
    EXPECT_FALSE(in.pointerUp);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 10}));

    Finger(SDL_FINGERUP, 1, 0.2f, 0.2f);
    events->Poll(in);
    EXPECT_TRUE(in.pointerUp);
}

TEST_F(SdlEventsTest, NoticesLastOneFrame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they can call
        // the helpers without a fixture object since those are static.
        void (*push)();
        bool back, quit, lost, gained;
        int w, h;
    };
    // A width and height of 0 mean that no resize was reported. Going to the background and coming
    // back are expected to look just like losing and gaining window focus, so a game needs one
    // path for both.
    const Case cases[] = {
        {"escape", [] { Key(SDL_SCANCODE_ESCAPE); }, true, false, false, false, 0, 0},
        {"android back", [] { Key(SDL_SCANCODE_AC_BACK); }, true, false, false, false, 0, 0},
        {"escape held down repeats", [] { Key(SDL_SCANCODE_ESCAPE, 1); }, false, false, false, false, 0, 0},
        {"other key", [] { Key(SDL_SCANCODE_A); }, false, false, false, false, 0, 0},
        {"quit", [] { Plain(SDL_QUIT); }, false, true, false, false, 0, 0},
        {"window closed", [] { Window(SDL_WINDOWEVENT_CLOSE); }, false, true, false, false, 0, 0},
        {"focus lost", [] { Window(SDL_WINDOWEVENT_FOCUS_LOST); }, false, false, true, false, 0, 0},
        {"focus gained", [] { Window(SDL_WINDOWEVENT_FOCUS_GAINED); }, false, false, false, true, 0, 0},
        {"to background", [] { Plain(SDL_APP_WILLENTERBACKGROUND); }, false, false, true, false, 0, 0},
        {"to foreground", [] { Plain(SDL_APP_DIDENTERFOREGROUND); }, false, false, false, true, 0, 0},
        {"resized", [] { Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200); }, false, false, false, false, 300,
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.push();
        events->Poll(in);
        EXPECT_EQ(in.backPressed, c.back);
        EXPECT_EQ(in.quitRequested, c.quit);
        EXPECT_EQ(in.focusLost, c.lost);
        EXPECT_EQ(in.focusGained, c.gained);
        EXPECT_EQ(in.resizedWidth, c.w);
        EXPECT_EQ(in.resizedHeight, c.h);

        // Nothing new is queued for this poll, so the notices must be gone; it also gives the next
        // case a fresh start.
        events->Poll(in);
        EXPECT_FALSE(in.backPressed || in.quitRequested || in.focusLost || in.focusGained);
        EXPECT_EQ(in.resizedWidth, 0);
    }
}

TEST_F(SdlEventsTest, F11AsksForFullScreenOncePerPress) {
    Key(SDL_SCANCODE_F11);
    events->Poll(in);
    EXPECT_TRUE(in.toggleFullscreen);
    Key(SDL_SCANCODE_F11, 1);  // held: the window must not flip back and forth
    events->Poll(in);
    EXPECT_FALSE(in.toggleFullscreen);
    Key(SDL_SCANCODE_F10);
    events->Poll(in);
    EXPECT_FALSE(in.toggleFullscreen);
}

TEST_F(SdlEventsTest, SpaceIsTheTapKeyNeverThePointer) {
    struct Frame {
        const char* name;
        void (*push)();
        bool down, held, up;
    };
    // The rows run in sequence on one fixture and build on each other: "held" needs the press
    // before it, and "after" needs the release. Moving a row changes what it tests.
    const Frame frames[] = {
        {"pressed", [] { Key(SDL_SCANCODE_SPACE); }, true, true, false},
        {"held, the keyboard repeating", [] { Key(SDL_SCANCODE_SPACE, 1); }, false, true, false},
        {"another key let go", [] { Key(SDL_SCANCODE_A, 0, SDL_KEYUP); }, false, true, false},
        {"released", [] { Key(SDL_SCANCODE_SPACE, 0, SDL_KEYUP); }, false, false, true},
        {"after", [] {}, false, false, false},
        {"pressed and released in one frame",
         [] {
             Key(SDL_SCANCODE_SPACE);
             Key(SDL_SCANCODE_SPACE, 0, SDL_KEYUP);
         },
         true, false, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        f.push();
        events->Poll(in);
        EXPECT_EQ(in.tapKeyDown, f.down);
        EXPECT_EQ(in.tapKeyHeld, f.held);
        EXPECT_EQ(in.tapKeyUp, f.up);
        // The tap key has fields of its own, so code that reads the pointer must see nothing from
        // the keyboard.
        EXPECT_FALSE(in.pointerDown || in.pointerHeld || in.pointerUp);
        EXPECT_FALSE(in.backPressed);
    }
}

TEST_F(SdlEventsTest, LosingFocusDropsAHeldTapKeyWithoutARelease) {
    Key(SDL_SCANCODE_SPACE);
    events->Poll(in);
    ASSERT_TRUE(in.tapKeyHeld);

    // Held is cleared with no release edge, so code that acts on a release does not take the
    // interruption for one.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    events->Poll(in);
    EXPECT_FALSE(in.tapKeyHeld);
    EXPECT_FALSE(in.tapKeyUp);

    // The key let go while the window was away ends nothing; the next press is a press again.
    Key(SDL_SCANCODE_SPACE, 0, SDL_KEYUP);
    events->Poll(in);
    EXPECT_FALSE(in.tapKeyUp);
    Key(SDL_SCANCODE_SPACE);
    events->Poll(in);
    EXPECT_TRUE(in.tapKeyDown);
}

TEST_F(SdlEventsTest, ResizeRescalesLaterTouches) {
    events->SetWindowSize(100, 100);
    // The resize is queued ahead of the touch, so Poll() must apply it first: half of 400 by 300
    // is (200, 150), while the old size would give (50, 50).
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    events->Poll(in);
    EXPECT_EQ(in.pointerPosition, (Vec2{200, 150}));
}

TEST_F(SdlEventsTest, LosingFocusDropsAHeldPointerWithoutARelease) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    events->Poll(in);
    ASSERT_TRUE(in.pointerHeld);

    // The mouse button is still down here; the background event counts as a loss of focus and
    // drops it.
    Plain(SDL_APP_WILLENTERBACKGROUND);
    events->Poll(in);
    EXPECT_TRUE(in.focusLost);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_FALSE(in.pointerUp);

    // A late release from before the pause is not a new tap's end either.
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    events->Poll(in);
    EXPECT_FALSE(in.pointerUp);
}

}  // namespace
}  // namespace engine
