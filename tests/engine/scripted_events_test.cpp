/*
 * Scripts pointer, key, resize, back and focus events against frame numbers and checks what the
 * input shows after those frames. A test queues its events first and then steps the engine: Run
 * keeps one flag string per frame, while the other tests step by hand and read the input or device
 * state directly. Frames count from 1, so an event given for frame 1 shows after the first Step.
 */
#include "engine/core/scripted_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/device.h"
#include "support/engine_fixture.h"

namespace {

using Action = engine::ScriptedEvents::Action;

class ScriptedEventsTest : public testing_support::EngineTest {
protected:
    // Members are built before this body runs, so the 200 by 100 screen is set and events exists
    // when the engine gets its address.
    ScriptedEventsTest() { engine->SetPlatformEvents(&events); }
    // One letter per flag seen in a frame: D/H/U pointer down/held/up, d/h/u the tap key's.
    std::string Flags() const {
        const auto& in = engine::Input::Current();
        std::string s;
        for (auto [on, letter] : {std::pair{in.pointerDown, 'D'},
                                  {in.pointerHeld, 'H'},
                                  {in.pointerUp, 'U'},
                                  {in.tapKeyDown, 'd'},
                                  {in.tapKeyHeld, 'h'},
                                  {in.tapKeyUp, 'u'}})
            if (on) s += letter;
        return s.empty() ? "-" : s;
    }
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            Step();
            seen.push_back(Flags());
        }
        return seen;
    }
    testing_support::ScopedScreenSize screen{200, 100};
    engine::ScriptedEvents events;
};

TEST_F(ScriptedEventsTest, TapKeyEdgesLastOneFrameAndNeverMoveThePointer) {
    events.TapKey(2, 2);
    // The press in frame 2 counts as held at once, the hold covers frames 2 and 3, and the release
    // in frame 4 is no longer held.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"-", "dh", "h", "u", "-"}));
}

TEST_F(ScriptedEventsTest, FocusLossDropsBothHoldsAndTheirLateReleasesEndNothing) {
    events.Tap(1, engine::Vec2{5, 5}, 3);
    events.TapKey(1, 3);
    events.At(2, Action::FocusLost);
    // Both releases fall due in frame 4 (1 + 3), after frame 2 dropped the holds, so neither U nor
    // u shows there.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"DHdh", "-", "-", "-", "-"}));
}

TEST_F(ScriptedEventsTest, APointerWithoutAPositionLandsInTheMiddleOfTheScreenOfItsFrame) {
    events.Resize(1, 400, 300);
    events.TapAtCentre(1);
    events.TapAtCentre(3);
    Step();
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{100, 50}));  // the size when the frame began
    EXPECT_EQ(engine::Device::Current().screenWidth, 400);
    // Runs frames 2 and 3; the second tap now sees 400 by 300 and takes half of each.
    Step(2);
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{200, 150}));
}

TEST_F(ScriptedEventsTest, ResizeAndBackAreNoticesOfOneFrame) {
    events.Resize(2, 0, 50);
    events.At(2, Action::Back);
    Step();
    EXPECT_FALSE(engine::Input::GetBackKeyDown());
    Step();
    const auto& in = engine::Input::Current();
    EXPECT_TRUE(in.backPressed);
    EXPECT_EQ(in.resizedWidth, 1);  // never a size that divides by zero
    EXPECT_EQ(in.resizedHeight, 50);
    Step();
    EXPECT_FALSE(engine::Input::Current().backPressed);
    EXPECT_EQ(engine::Input::Current().resizedWidth, 0);
}

}  // namespace
