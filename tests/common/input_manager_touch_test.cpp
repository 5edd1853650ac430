#include <gtest/gtest.h>

#include "common/input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace {

using Action = engine::ScriptedEvents::Action;

class TouchTest : public testing_support::EngineTest {
protected:
    TouchTest() {
        // Interface elements cover the left half of a 100-pixel-wide screen.
        fakes.services.overUi = [](engine::Vec2 p) { return p.x < 50.0f; };
        input.SetScene(fakes.scene);
        engine->SetPlatformEvents(&events);
    }
    // One frame, then the refresh the game manager would make in it.
    void Frame() {
        Step();
        input.OnUpdate();
    }
    testing_support::TestScene fakes;
    engine::ScriptedEvents events;
    slowshot::InputManager& input =
        engine::GameObject::Create("input").AddComponent<slowshot::InputManager>();
};

TEST_F(TouchTest, FlagsPerFrame) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool pressDown, pressHeld;  // frame of the touch, and the frame after (still held)
        bool focus;
    };
    const Case cases[] = {
        {"on the world", {80, 10}, true, false, false},
        {"on an interface element", {10, 10}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t f = engine::Time::frameCount() + 1;
        events.Tap(f, c.at, 2);
        Frame();
        EXPECT_EQ(input.press, c.pressDown);
        EXPECT_EQ(input.hold, !c.focus);
        EXPECT_EQ(input.uiFocus, c.focus);
        EXPECT_EQ(input.mousePos, c.at);
        Frame();
        EXPECT_EQ(input.press, c.pressHeld);
        EXPECT_EQ(input.hold, !c.focus);
        Frame();  // released
        EXPECT_FALSE(input.press);
        EXPECT_FALSE(input.hold);
        EXPECT_FALSE(input.uiFocus);
    }
}

TEST_F(TouchTest, TheTapKeyPressesAndHoldsWhereverThePointerRests) {
    struct Case {
        const char* name;
        engine::Vec2 pointer;  // where the mouse rests, never pressed
    };
    const Case cases[] = {
        {"pointer on the world", {80, 10}},
        {"pointer on an interface element", {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t f = engine::Time::frameCount() + 1;
        // A finished tap leaves the pointer resting there.
        events.Tap(f, c.pointer);
        Frame();
        Frame();
        events.TapKey(f + 2, 2);
        Frame();
        EXPECT_TRUE(input.press);
        EXPECT_TRUE(input.hold);
        EXPECT_FALSE(input.uiFocus);
        Frame();
        EXPECT_FALSE(input.press);
        EXPECT_TRUE(input.hold);
        Frame();  // released
        EXPECT_FALSE(input.press);
        EXPECT_FALSE(input.hold);
    }
}

TEST_F(TouchTest, NoTouchNoFocusEvenOverAnElement) {
    events.Tap(1, {10, 10}, 1);
    Frame();
    Frame();  // released, the pointer still rests over the element
    EXPECT_EQ(input.mousePos, (engine::Vec2{10, 10}));
    EXPECT_FALSE(input.uiFocus);
}

}  // namespace
