#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/backend_null.h"
#include "engine/render/backend_sdl_window.h"
#include "sdl_test_support.h"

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
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("/tmp/never.png"));

    // A zero size would divide by zero in every view transform.
    backend.Resize(0, -5);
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
    const Vec2 box[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    list.Polygon(box, Color{255, 0, 0, 255});
    // The saved frame is the last one presented, not an earlier one.
    RenderList earlier;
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

}  // namespace
}  // namespace engine
