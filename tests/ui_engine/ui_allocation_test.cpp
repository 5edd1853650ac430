// Counts heap allocations of warm interface frames through a replaced global operator new (this
// test program only).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/render/render_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "hud_tree.h"
#include "support/allocation_counter.h"
#include "ui_fixtures.h"

namespace {

// A backend that takes every frame and draws nothing, so the engine's frame draws the canvases.
class DiscardingBackend final : public engine::IRenderBackend {
public:
    bool draws() const override { return true; }
    // Keeps just the number of commands, so presenting a frame adds no allocation of its own to
    // the count.
    void Present(const engine::RenderList& list) override { lastCommands = list.commands().size(); }
    bool SaveScreenshot(const std::string&) override { return false; }
    int width() const override { return 960; }
    int height() const override { return 540; }
    void Resize(int, int) override {}
    size_t lastCommands = 0;
};

// Counts what happens between the two flag changes. The std::function is built by the caller
// before counting starts, and the flag is off again before the result is compared, so neither the
// wrapper nor the test library adds to the number.
long AllocationsOf(const std::function<void()>& work) {
    testing_support::g_allocationCount = 0;
    testing_support::g_countAllocations = true;
    work();
    testing_support::g_countAllocations = false;
    return testing_support::g_allocationCount;
}

class UiAllocationTest : public ui_test::UiTest {};

TEST_F(UiAllocationTest, AWarmHudFrameAllocatesNothing) {
    auto& canvas = MakeCanvas("hud");
    ui_test::HudTree hud = ui_test::BuildHud(canvas.root(), &canvas.clips());
    // A floor on the tree's size, so that a count of zero cannot come from an almost empty
    // interface.
    ASSERT_GE(ui_test::CountWidgets(canvas.root()), 60);
    ASSERT_TRUE(canvas.Play("Pulse"));

    struct Case {
        const char* name;
        int width, height;
        bool measured;  // a backend that measures text (else the estimate)
    };
    const Case cases[] = {
        {"estimated text, reference screen", 960, 540, false},
        {"measured text, wide phone", 2340, 1080, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height);
        ui_test::HalfWidthMeasure measure;
        engine::RenderList list;
        int frame = 0;
        // One frame by hand: change the values, lay out, empty the list and draw into it again.
        // Without the Clear the list would grow with each frame and have to allocate.
        auto step = [&] {
            hud.Tick(frame++);
            canvas.Layout(c.width, c.height);
            list.Clear();
            canvas.Draw(list);
        };
        engine->SetRenderBackend(c.measured ? &measure : nullptr);
        // Two uncounted frames let the buffers grow to the size they need; the frames after them
        // should reuse that room.
        step();
        step();
        // The total over 300 frames must be zero, so even a single allocation in one of them fails
        // the test.
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 300; ++i) step();
                  }),
                  0);
        EXPECT_GT(list.commands().size(), 60u);
        // Confirms which path ran: the measuring backend is called in the measured case and not
        // touched in the estimated one.
        EXPECT_EQ(measure.calls > 0, c.measured);
        // The measure lives inside the loop body, so it is detached before it goes away.
        engine->SetRenderBackend(nullptr);
    }
}

TEST_F(UiAllocationTest, AWarmEngineFrameWithTheHudAllocatesNothing) {
    DiscardingBackend backend;
    engine::ScriptedEvents events;
    engine->SetRenderBackend(&backend);
    engine->SetPlatformEvents(&events);
    auto& canvas = MakeCanvas("hud");
    ui_test::HudTree hud = ui_test::BuildHud(canvas.root(), &canvas.clips());
    int fires = 0;
    canvas.root().FindAs<engine::ui::Button>("BtnFire")->onClick.AddListener([&fires] { ++fires; });
    canvas.Play("Pulse");
    // The player keeps tapping the fire button while the frames are counted.
    const engine::Vec2 onFire{884, 492};
    // The frame counter stands still during this loop, so taps start at offsets 10, 30 and so on
    // up to 290, fifteen in all. They are queued before counting begins, which keeps the queueing
    // out of the result.
    for (int64_t f = engine::Time::frameCount() + 10; f < engine::Time::frameCount() + 300; f += 20)
        events.Tap(f, onFire, 3);
    int frame = 0;
    hud.Tick(frame++);
    // Warms up the engine's whole frame, not just the canvas, before the counted run.
    Step(2);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 300; ++i) {
                      hud.Tick(frame++);
                      Step();
                  }
              }),
              0);
    EXPECT_GT(backend.lastCommands, 60u);
    // Fifteen taps are queued, so more than ten clicks shows that input was really handled in the
    // counted frames.
    EXPECT_GT(fires, 10);
    // The backend and the events are locals of this test; the engine must not keep pointers to
    // them.
    engine->SetPlatformEvents(nullptr);
    engine->SetRenderBackend(nullptr);
}

TEST(LabelAllocationTest, TheSameTextAgainAllocatesNothing) {
    engine::ui::Label label;
    label.rect.anchorMin = {0, 0};
    label.rect.anchorMax = {1, 1};
    label.rect.size = {};
    label.wrap = true;
    // Gives the label a width of 200 to wrap in, since no canvas lays it out here.
    label.Layout({0, 0, 200, 100}, 1.0f, 1.0f);
    const std::string words = "a sentence long enough to live on the heap and to wrap";
    label.SetText(words);
    ui_test::PaintTarget target;
    auto painter = target.Painter();
    // The first draw does the wrapping and fills the buffers outside the count.
    label.Draw(painter);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10; ++i) {
                      // Setting an equal text must neither copy it to new memory nor cause the
                      // lines to be wrapped into new storage.
                      label.SetText(words);
                      target.list.Clear();
                      label.Draw(painter);
                  }
              }),
              0);
}

}  // namespace
