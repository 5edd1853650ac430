/*
 * Runs short scripts against an engine with scripted input and a backend that draws nothing.
 * ParseScript turns the text into steps, each starting with the number of its frame. Input steps
 * travel through the scripted events and are seen by the engine within that frame, while clicks,
 * screenshots and videos are carried out in AfterFrame. So each test calls Frame and then
 * AfterFrame, in that order, and the runner's exit code tells at the end whether a step failed.
 */
#include "app/slowshot/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scripted_events.h"
#include "engine/render/backend_null.h"
#include "support/engine_fixture.h"

namespace {

using slowshot::app::ParseScript;
using slowshot::app::ScriptRunner;

/// Draws nothing, remembers what it was asked to save; "full-disk.png" cannot be written.
class RecordingBackend final : public engine::IRenderBackend {
public:
    bool draws() const override { return false; }
    void Present(const engine::RenderList&) override {}
    bool SaveScreenshot(const std::string& path) override {
        // Recorded before the result is decided, so a failed attempt shows up in the list as well.
        saved.push_back(path);
        return path != "full-disk.png";
    }
    int width() const override { return size_.width(); }
    int height() const override { return size_.height(); }
    void Resize(int width, int height) override { size_.Resize(width, height); }

    std::vector<std::string> saved;

private:
    engine::NullRenderBackend size_{200, 100};
};

class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    ScriptRunnerTest() { engine->SetPlatformEvents(&events); }

    // Builds a runner whose clicks are noted as frame number and name, such as "2 Play". The name
    // "Hidden" plays a button that cannot be clicked. The callback keeps a pointer to the fixture,
    // so the runner must not outlive it.
    ScriptRunner Make(const char* text) {
        auto parsed = ParseScript(text, "t.script");
        EXPECT_EQ(parsed.error, "");
        return ScriptRunner(std::move(parsed.script), events, backend, [this](std::string_view name) {
            clicked.push_back(std::to_string(engine::Time::frameCount()) + " " + std::string(name));
            return name != "Hidden";
        });
    }
    testing_support::ScopedScreenSize screen{200, 100};
    engine::ScriptedEvents events;
    RecordingBackend backend;
    std::vector<std::string> clicked;
};

// A press and its release fall on different frames: the tap of frame 2 comes up in frame 3,
// together with the key. The hold goes down in frame 7 and lasts 2, so it is released in frame 9,
// along with the quit.
TEST_F(ScriptRunnerTest, InputStepsReachTheFrameTheyName) {
    ScriptRunner runner = Make(
        "2 tap 10 20\n"
        "3 key space\n"
        "4 back\n"
        "5 focus lost\n"
        "6 resize 300 150\n"
        "7 hold 2\n"
        "9 quit\n");
    std::vector<std::string> seen;
    for (int f = 1; f <= 9; ++f) {
        engine->Frame(kDelta);
        const auto& in = engine::Input::Current();
        std::string s;
        if (in.pointerDown) s += "down ";
        if (in.pointerUp) s += "up ";
        if (in.tapKeyDown) s += "key ";
        if (in.backPressed) s += "back ";
        if (in.focusLost) s += "lost ";
        if (in.resizedWidth) s += "resize ";
        if (in.quitRequested) s += "quit ";
        seen.push_back(s);
        runner.AfterFrame(false);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "down ", "up key ", "back ", "lost ", "resize ", "down ",
                                              "", "up quit "}));
    // The hold without a position pressed the middle of the screen as resized.
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{150, 75}));
    EXPECT_EQ(runner.ExitCode(), 0);
}

// A failed step does not stop the script: the screenshot of frame 4 is still tried after the click
// of frame 3 was refused. The failures are remembered and turn the exit code into 3.
TEST_F(ScriptRunnerTest, ClicksAndScreenshotsHappenAfterTheirFrameAndFailuresAreNamed) {
    ScriptRunner runner = Make(
        "2 click Play\n"
        "2 screenshot a.png\n"
        "3 click Hidden\n"
        "4 screenshot full-disk.png\n");
    engine::ScopedLogCapture log;
    for (int f = 1; f <= 4; ++f) {
        engine->Frame(kDelta);
        runner.AfterFrame(false);
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"2 Play", "3 Hidden"}));
    EXPECT_EQ(backend.saved, (std::vector<std::string>{"a.png", "full-disk.png"}));
    EXPECT_TRUE(log.Contains("t.script:3: click 'Hidden' was not done"));
    EXPECT_TRUE(log.Contains("t.script:4: screenshot 'full-disk.png' not written"));
    EXPECT_EQ(runner.ExitCode(), 3);
}

// An empty click callback differs from one that answers false: the step is skipped with a warning
// and the exit code stays 0.
TEST_F(ScriptRunnerTest, WithoutAnInterfaceAClickWarnsAndTheRunGoesOn) {
    auto parsed = ParseScript("1 click Play\n", "t.script");
    ScriptRunner runner(std::move(parsed.script), events, backend, {});
    engine::ScopedLogCapture log;
    engine->Frame(kDelta);
    runner.AfterFrame(false);
    EXPECT_TRUE(log.Contains("script: no interface to click 'Play'"));
    EXPECT_EQ(runner.ExitCode(), 0);
}

// The runner hands over a function to be called with the answer, here from within the request
// itself. A video answered with false is a valid outcome and not a failure, so the exit code is
// still 0.
TEST_F(ScriptRunnerTest, AVideoStepAsksAfterItsFrameAndLogsEachAnswer) {
    auto parsed = ParseScript("2 video\n3 video\n", "t.script");
    std::vector<int64_t> asked;
    bool next = true;  // the answers alternate: true, then false
    ScriptRunner runner(std::move(parsed.script), events, backend, {}, {},
                        [&](std::function<void(bool)> answered) {
                            asked.push_back(engine::Time::frameCount());
                            answered(next);
                            next = !next;
                        });
    engine::ScopedLogCapture log;
    for (int f = 1; f <= 3; ++f) {
        engine->Frame(kDelta);
        runner.AfterFrame(false);
    }
    EXPECT_EQ(asked, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"video answered: true", "video answered: false"}));
    EXPECT_EQ(runner.ExitCode(), 0);
}

// Unlike a click without an interface, this counts as a failed step and gives exit code 3.
TEST_F(ScriptRunnerTest, AVideoStepWithoutAGatewayFails) {
    auto parsed = ParseScript("1 video\n", "t.script");
    ScriptRunner runner(std::move(parsed.script), events, backend, {});
    engine::ScopedLogCapture log;
    engine->Frame(kDelta);
    runner.AfterFrame(false);
    EXPECT_TRUE(log.Contains("t.script:1: no rewarded video to ask"));
    EXPECT_EQ(runner.ExitCode(), 3);
}

// The hold starts in frame 2 and lasts 3, so its release in frame 5 is the last thing to wait for.
// AfterFrame(true) therefore answers true through frame 4 and false from frame 5 on.
TEST_F(ScriptRunnerTest, EndsAfterItsLastStepOnlyWhenAsked) {
    ScriptRunner runner = Make("2 hold 3\n");
    std::vector<bool> goOn;
    for (int f = 1; f <= 6; ++f) {
        engine->Frame(kDelta);
        goOn.push_back(runner.AfterFrame(true));
    }
    EXPECT_EQ(goOn, (std::vector<bool>{true, true, true, true, false, false}));
    // Without the wish to end, the answer stays true even though no step is left.
    EXPECT_TRUE(runner.AfterFrame(false));
}

}  // namespace
