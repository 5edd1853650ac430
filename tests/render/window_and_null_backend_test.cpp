/*
 * Checks the null backend, which keeps a size but draws nothing, and the SDL window backend on the
 * dummy video driver. One window test reads a saved frame back as pixels. The other runs an Engine
 * through a switch to full screen and back, after which the backend and Device must agree on the
 * new size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/backend_sdl_events.h"
#include "engine/platform/device.h"
#include "engine/render/backend_null.h"
#include "engine/render/backend_sdl_window.h"
#include "sdl_test_support.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing_support::Near;
using testing_support::Picture;
using testing_support::TempDir;

TEST(NullRenderBackend, KeepsASizeAndSavesNothing) {
    NullRenderBackend backend(640, 360);
    EXPECT_FALSE(backend.draws());
    EXPECT_EQ(backend.width(), 640);
    EXPECT_EQ(backend.height(), 360);
    backend.Present(RenderList{});

    ScopedLogCapture log;
    // The refusal is logged with the path, so a run that expected a picture can tell why there is
    // none.
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("/tmp/never.png"));

    // A zero size would divide by zero in every view transform.
    backend.Resize(0, -5);
    // Both the zero and the negative value are raised to 1.
    EXPECT_EQ(backend.width(), 1);
    EXPECT_EQ(backend.height(), 1);
}

// SDL's dummy video driver gives a real window object with a software framebuffer behind it.
TEST(SdlWindowBackend, PresentsAndSavesTheFrame) {
    testing_support::UseDummyVideo();
    std::string error;
    auto backend = SdlWindowBackend::Create("Slowshot test", 80, 60, &error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_TRUE(backend->draws());
    EXPECT_EQ(backend->width(), 80);
    EXPECT_EQ(backend->height(), 60);

    TempDir dir;
    {
        ScopedLogCapture log;
        EXPECT_FALSE(backend->SaveScreenshot(dir.File("early.png")));
        EXPECT_TRUE(log.Contains("no frame presented"));
    }

    RenderList list;
    list.clearColor = Color{0, 0, 80, 255};
    list.view = View{{0, 0}, 3.0f};
    // The view is 6 units high over 60 pixels, so a unit is 10 pixels and the box covers x 30 to
    // 50 and y 20 to 40. The sample at (40, 30) is its centre, and (2, 2) shows the clear colour.
    const Vec2 box[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    list.Polygon(box, Color{255, 0, 0, 255});
    // The saved frame is the last one presented, not an earlier one.
    RenderList earlier;
    // Green appears nowhere in the second list, so the sample at (2, 2) would give away a stale
    // frame.
    earlier.clearColor = Color{0, 255, 0, 255};
    backend->Present(earlier);
    backend->Present(list);

    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(backend->SaveScreenshot(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 80);
    EXPECT_EQ(pic.height(), 60);
    EXPECT_TRUE(Near(pic.At(40, 30), Color{255, 0, 0, 255}));
    EXPECT_TRUE(Near(pic.At(2, 2), Color{0, 0, 80, 255}));
}

// Full screen and back: the size change comes as a resize event, and the frame's screen follows it.
TEST(SdlWindowBackend, FullScreenAndBackResizeTheFrame) {
    testing_support::UseDummyVideo();
    std::string error;
    auto backend = SdlWindowBackend::Create("Slowshot test", 320, 200, &error);
    ASSERT_NE(backend, nullptr) << error;
    auto events = SdlPlatformEvents::Create(&error);
    ASSERT_NE(events, nullptr) << error;
    // Declared after the backend and the events, so it is destroyed before them; it is handed raw
    // pointers to both.
    Engine engine;
    engine.SetRenderBackend(backend.get());
    engine.SetPlatformEvents(events.get());
    // The leading colons are needed: inside namespace engine, a plain testing_support would find
    // engine::testing_support.
    const ::testing_support::ScopedScreenSize screen(backend->width(), backend->height());
    SDL_DisplayMode desktop;
    // The full-screen size is whatever desktop the driver reports, so ask SDL instead of assuming
    // one.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();

    struct Step {
        const char* name;
        bool fullscreen;
        int w, h;
    };
    // Each step toggles from the state the one before left, so the order matters.
    const Step steps[] = {
        {"full screen", true, desktop.w, desktop.h},
        {"back to the window", false, 320, 200},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(backend->ToggleFullscreen());
        EXPECT_EQ(backend->fullscreen(), s.fullscreen);
        // The resize waits in SDL's queue until a frame polls it, so the sizes are compared only
        // after this call.
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(backend->width(), s.w);
        EXPECT_EQ(backend->height(), s.h);
        EXPECT_EQ(Device::Current().screenWidth, s.w);
        EXPECT_EQ(Device::Current().screenHeight, s.h);
    }
}

}  // namespace
}  // namespace engine
