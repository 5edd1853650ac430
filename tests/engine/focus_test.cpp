/*
 * Drives the engine with scripted platform events and checks what components and the input state
 * see of them. The fixture hands the engine a pointer to its own script, a test fills that script
 * with frame numbers counted from 1, and stepping the engine plays the entries back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scripted_events.h"
#include "support/engine_fixture.h"

namespace {

struct Listener : engine::Component {
    std::vector<std::string> heard;
    void OnApplicationFocus(bool has) override { heard.push_back(has ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

class FocusTest : public testing_support::EngineTest {
protected:
    FocusTest() { engine->SetPlatformEvents(&events); }
    engine::ScriptedEvents events;
};

TEST_F(FocusTest, FocusAndPauseNoticesReachLiveComponents) {
    auto& on = engine::GameObject::Create("on").AddComponent<Listener>();
    auto& off = engine::GameObject::Create("off").AddComponent<Listener>();
    // An inactive object gets none of the notices, so its list stays empty to the end.
    off.gameObject().SetActive(false);
    events.At(2, engine::ScriptedEvents::Action::FocusLost);
    events.At(4, engine::ScriptedEvents::Action::FocusGained);
    Step(5);
    // Each focus change brings two notices, the focus one before the pause one.
    EXPECT_EQ(on.heard, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    EXPECT_TRUE(off.heard.empty());
}

TEST_F(FocusTest, PointerEdgesLastOneFrameAndQuitStopsTheLoop) {
    // Pressed in frame 2 for 3 frames: held in 2, 3 and 4, released in 2 + 3 = 5, where held is
    // already false.
    events.Tap(2, {10, 20}, 3);
    events.At(6, engine::ScriptedEvents::Action::Quit);
    std::vector<int> downs, holds, ups;
    for (int f = 1; f <= 6; ++f) {
        Step();
        const auto& in = engine::Input::Current();
        if (in.pointerDown) downs.push_back(f);
        if (in.pointerHeld) holds.push_back(f);
        if (in.pointerUp) ups.push_back(f);
    }
    EXPECT_EQ(downs, (std::vector<int>{2}));
    EXPECT_EQ(holds, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ups, (std::vector<int>{5}));
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{10, 20}));
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
