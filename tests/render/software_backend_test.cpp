/*
 * Checks the software backend by drawing small frames and looking at single pixels of the saved
 * PNG. Tests fill the fixture's RenderList, hand it to Present() and then make the backend draw
 * through SaveScreenshot() or surface(), since drawing waits until a frame is asked for. The
 * counters in drawer().stats() show how much work that took, which is how the caching of texts and
 * sprites is tested.
 */
#include "engine/render/backend_sdl_software.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/backend_sdl_draw.h"
#include "sdl_test_support.h"

namespace engine {
namespace {

using testing_support::Near;
using testing_support::Picture;
using testing_support::TempDir;

constexpr Color kClear{30, 34, 44, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kMagenta{255, 0, 255, 255};
constexpr Color kYellow{255, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

// 64x64 pixels over a view 8 units high: 8 pixels a unit, world (0,0) at pixel (32,32).
class SoftwareBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::UseDummyVideo();
        std::string error;
        backend = SdlSoftwareBackend::Create(64, 64, &error);
        ASSERT_NE(backend, nullptr) << error;
        list.view = View{{0.0f, 0.0f}, 4.0f};
        list.clearColor = kClear;
    }

    // Presents, saves and reads the frame back from disk, as a screenshot would be seen.
    std::unique_ptr<Picture> PresentAndReload() {
        backend->Present(list);
        const std::string path = dir.File("frame.png");
        // ASSERT needs a function that returns void, so this only records the failure; callers
        // notice a missing file through ok().
        EXPECT_TRUE(backend->SaveScreenshot(path));
        return std::make_unique<Picture>(path);
    }

    // Presents and draws at once, as a frame asked for (a screenshot) is drawn.
    void PresentAndDraw() {
        backend->Present(list);
        // Asking for the surface is what makes the backend draw; after Present() alone the text
        // counters would not move.
        ASSERT_NE(backend->surface(), nullptr);
    }

    TempDir dir;
    std::unique_ptr<SdlSoftwareBackend> backend;
    RenderList list;
};

TEST_F(SoftwareBackendTest, DrawsShapesAndTextIntoThePng) {
    // Submitted first but ordered above the red square.
    const Vec2 small[] = {{-2.5f, -2.5f}, {-1.5f, -2.5f}, {-1.5f, -1.5f}, {-2.5f, -1.5f}};
    list.Polygon(small, kMagenta, 1);
    // World (x, y) lands at pixel (32 + 8x, 32 - 8y), so this square covers x 8 to 24 and y 40 to
    // 56. The sample at (10, 42) is inside it but outside the magenta one, which covers 12 to 20
    // and 44 to 52.
    const Vec2 square[] = {{-3, -3}, {-1, -3}, {-1, -1}, {-3, -1}};
    list.Polygon(square, kRed);
    // Concave, starting at a corner that cannot see the whole shape: a fan from it fills the notch.
    const Vec2 ell[] = {{3.5f, -2}, {2, -2}, {2, 0}, {1, 0}, {1, -3}, {3.5f, -3}};
    // In pixels the upright arm spans x 40 to 48 and the foot y 48 to 56. The notch sample at (52,
    // 40) lies to the right of the arm and above the foot.
    list.Polygon(ell, kYellow);
    const Vec2 line[] = {{-3, 3}, {3, 3}};
    // Half a unit is 4 pixels, so the line fills rows 6 to 10 around row 8 and leaves row 3 clear.
    list.Line(line, 0.5f, kBlue);
    list.Circle({16, 24}, 5.0f, kGreen, true, 0, DrawSpace::Screen);
    // Half-transparent white over the clear colour gives the mean of the two: (255 + 30) / 2 =
    // 142.5, then 144.5 and 149.5, hence the (143, 145, 150) expected below.
    list.Circle({4, 60}, 3.0f, kWhite.WithAlpha(0.5f), true, 0, DrawSpace::Screen);
    list.Text({40, 22}, "Hi", 14.0f, kWhite);

    auto pic = PresentAndReload();
    ASSERT_TRUE(pic->ok());
    ASSERT_EQ(pic->width(), 64);
    ASSERT_EQ(pic->height(), 64);

    struct Case {
        const char* name;
        int x, y;
        Color want;
    };
    const Case cases[] = {
        {"background corner", 62, 1, kClear},
        {"background between shapes", 30, 30, kClear},
        {"red square", 10, 42, kRed},
        {"higher order on top", 16, 48, kMagenta},
        {"ell, upright arm", 12 + 32, 12 + 32, kYellow},
        {"ell, foot", 56, 52, kYellow},
        {"ell notch stays empty", 52, 40, kClear},
        {"world line (y up)", 32, 8, kBlue},
        {"above the line", 32, 3, kClear},
        {"screen circle", 16, 24, kGreen},
        {"outside the circle", 16, 31, kClear},
        {"half-transparent circle blends", 4, 60, Color{143, 145, 150, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(pic->At(c.x, c.y), c.want));
    }

    // Exact glyph pixels depend on the font, so count those in a box around the text that differ
    // from the background by more than 40 in some channel.
    int textPixels = 0;
    for (int y = 12; y < 32; ++y)
        for (int x = 38; x < 64; ++x)
            if (!Near(pic->At(x, y), kClear, 40)) ++textPixels;
    EXPECT_GT(textPixels, 15);
}

TEST_F(SoftwareBackendTest, OutlineCircleLeavesItsMiddleEmpty) {
    list.Circle({0, 0}, 2.0f, kGreen, false);
    auto pic = PresentAndReload();
    ASSERT_TRUE(pic->ok());
    EXPECT_TRUE(Near(pic->At(32, 32), kClear));
    // The radius of 2 units is 16 pixels, so these samples sit on the outline. The wide tolerance
    // leaves room for pixels it covers only in part.
    EXPECT_TRUE(Near(pic->At(32 + 16, 32), kGreen, 60));
    EXPECT_TRUE(Near(pic->At(32, 32 - 16), kGreen, 60));
}

TEST_F(SoftwareBackendTest, SpritesAreTintedAndMissingOnesAreBoxesLoggedOnce) {
    TempDir assets;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 200, 100, 50, 255));
    std::filesystem::create_directories(assets.path() / "Icons");
    // A sprite name is the path below the asset root without its extension: this file is drawn as
    // "Icons/Block".
    ASSERT_EQ(IMG_SavePNG(art, (assets.path() / "Icons" / "Block.png").c_str()), 0);
    SDL_FreeSurface(art);
    const auto oldRoot = Assets::Root();
    Assets::SetRoot(assets.path());

    list.Sprite("Icons/Block", {16, 16}, {16, 16}, 0.0f, Color{255, 128, 255, 255}, 0, DrawSpace::Screen);
    list.Sprite("Icons/Nope", {48, 48}, {10, 10}, 0.0f, kGreen, 0, DrawSpace::Screen);
    // A name that climbs out of the root is handled like a missing sprite. Turned by 45 degrees,
    // the box is a diamond reaching about 7.07 pixels from (48, 16) along the axes; its unturned
    // corner (43, 11) is 5 + 5 = 10 away by that measure and stays clear.
    list.Sprite("../outside", {48, 16}, {10, 10}, 45.0f, kBlue, 0, DrawSpace::Screen);
    std::unique_ptr<Picture> pic;
    {
        ScopedLogCapture log;
        backend->Present(list);
        pic = PresentAndReload();
        int nope = 0, outside = 0;
        for (const auto& line : log.lines()) {
            nope += line.find("Icons/Nope") != std::string::npos;
            outside += line.find("../outside") != std::string::npos;
        }
        EXPECT_EQ(nope, 1);
        EXPECT_EQ(outside, 1);
    }
    // The root is shared by the whole process, so it goes back before the next ASSERT can leave
    // the test early.
    Assets::SetRoot(oldRoot);
    ASSERT_TRUE(pic->ok());
    // The tint multiplies each channel: 200 * 255 / 255 = 200, 100 * 128 / 255 = 50 and 50 * 255 /
    // 255 = 50.
    EXPECT_TRUE(Near(pic->At(16, 16), Color{200, 50, 50, 255}));
    // Position is the centre and size the full extent, so the sprite covers pixels 8 to 24 and
    // this sample lies near its corner.
    EXPECT_TRUE(Near(pic->At(10, 10), Color{200, 50, 50, 255}));
    EXPECT_TRUE(Near(pic->At(48, 48), kGreen));
    EXPECT_TRUE(Near(pic->At(48, 16), kBlue));
    // The box is turned 45 degrees: its unturned corner is empty.
    EXPECT_TRUE(Near(pic->At(43, 11), kClear));
    // Three different names were looked up; the counter includes the two that gave no picture.
    EXPECT_EQ(backend->drawer().stats().spriteFilesLoaded, 3);
}

TEST_F(SoftwareBackendTest, NegativeWidthMirrorsASprite) {
    TempDir assets;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(art, &left, SDL_MapRGBA(art->format, 255, 0, 0, 255));
    SDL_FillRect(art, &right, SDL_MapRGBA(art->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(art, (assets.path() / "Half.png").c_str()), 0);
    SDL_FreeSurface(art);
    const auto oldRoot = Assets::Root();
    Assets::SetRoot(assets.path());

    list.Sprite("Half", {32, 16}, {32, 16}, 0.0f, kWhite, 0, DrawSpace::Screen);
    // The same 32 pixels are covered, x 16 to 48, with the halves swapped; the samples at x 20 and
    // 44 fall one in each half.
    list.Sprite("Half", {32, 48}, {-32, 16}, 0.0f, kWhite, 0, DrawSpace::Screen);
    auto pic = PresentAndReload();
    Assets::SetRoot(oldRoot);
    ASSERT_TRUE(pic->ok());
    EXPECT_TRUE(Near(pic->At(20, 16), kRed));
    EXPECT_TRUE(Near(pic->At(44, 16), kBlue));
    EXPECT_TRUE(Near(pic->At(20, 48), kBlue));
    EXPECT_TRUE(Near(pic->At(44, 48), kRed));
}

TEST_F(SoftwareBackendTest, SteadyTextCreatesNoNewTextures) {
    list.Text({2, 10}, "Coins 120", 12.0f, kWhite);
    list.Text({2, 30}, "Coins 120", 12.0f, kRed.WithAlpha(0.5f));  // same picture, tinted
    list.Text({2, 50}, "Best", 12.0f, kWhite, TextAlign::Left, 0, DrawSpace::World);
    PresentAndDraw();
    const int created = backend->drawer().stats().textTexturesCreated;
    EXPECT_EQ(created, 2);
    // The list is unchanged, so these frames must find both pictures in the cache.
    for (int i = 0; i < 5; ++i) PresentAndDraw();
    EXPECT_EQ(backend->drawer().stats().textTexturesCreated, created);
}

TEST_F(SoftwareBackendTest, ChangingTextKeepsTheCacheBounded) {
    for (int frame = 0; frame < 400; ++frame) {
        list.Clear();
        list.Text({2, 10}, "Score " + std::to_string(frame), 12.0f, kWhite);
        list.Text({2, 30}, "Pause", 12.0f, kWhite);
        PresentAndDraw();
    }
    auto stats = backend->drawer().stats();
    // 400 different scores and one "Pause". The exact count shows that "Pause", used in every
    // frame, was never dropped and made again.
    EXPECT_EQ(stats.textTexturesCreated, 401);
    // How many old texts remain depends on when they are dropped, so only limits are checked; the
    // lower one is the two texts of the last frame.
    EXPECT_LE(stats.cachedTexts, 257);
    EXPECT_GE(stats.cachedTexts, 2);
}

TEST_F(SoftwareBackendTest, BusyFrameKeepsItsTextsAndTheNextOneDropsThem) {
    // 300 texts in one frame go past the limit of the test above.
    for (int i = 0; i < 300; ++i) list.Text({2, 10}, "Item " + std::to_string(i), 10.0f, kWhite);
    PresentAndDraw();
    EXPECT_EQ(backend->drawer().stats().cachedTexts, 300);  // all in use: none may go mid-frame

    list.Clear();
    list.Text({2, 10}, "Item 7", 10.0f, kWhite);
    PresentAndDraw();
    EXPECT_EQ(backend->drawer().stats().cachedTexts, 1);
    // Still 300, so "Item 7" came from the cache: dropping old texts spares those the current
    // frame uses.
    EXPECT_EQ(backend->drawer().stats().textTexturesCreated, 300);
}

// A headless run presents every frame but writes few: only the frame written is drawn, and it is
// the last one presented.
TEST_F(SoftwareBackendTest, OnlyTheFrameWrittenIsDrawn) {
    const Vec2 square[] = {{-3, -3}, {-1, -3}, {-1, -1}, {-3, -1}};
    for (int frame = 0; frame < 50; ++frame) {
        list.Clear();
        // The string differs in every frame, so each frame drawn would add a texture and the
        // counter tells how many were.
        list.Text({2, 10}, "Score " + std::to_string(frame), 12.0f, kWhite);
        list.Polygon(square, frame == 49 ? kBlue : kRed);
        backend->Present(list);
    }
    EXPECT_EQ(backend->drawer().stats().textTexturesCreated, 0);
    auto pic = PresentAndReload();  // presents frame 49 once more, then writes it
    ASSERT_TRUE(pic->ok());
    EXPECT_TRUE(Near(pic->At(16, 48), kBlue));
    EXPECT_EQ(backend->drawer().stats().textTexturesCreated, 1);
    EXPECT_TRUE(backend->SaveScreenshot(dir.File("again.png")));  // nothing new to draw
    EXPECT_EQ(backend->drawer().stats().textTexturesCreated, 1);
}

TEST_F(SoftwareBackendTest, ScreenshotFailuresSayWhy) {
    {
        // The inner block ends this capture before the second one begins.
        ScopedLogCapture log;
        EXPECT_FALSE(backend->SaveScreenshot(dir.File("early.png")));
        EXPECT_TRUE(log.Contains("no frame presented"));
    }
    backend->Present(list);
    // The folders do not exist and the backend is not expected to create them, so writing fails
    // and the log has to name the path.
    const std::string bad = dir.File("no/such/folder/shot.png");
    ScopedLogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot(bad));
    EXPECT_TRUE(log.Contains(bad));
}

TEST_F(SoftwareBackendTest, ResizeChangesTheFrame) {
    backend->Resize(32, 20);
    EXPECT_EQ(backend->width(), 32);
    EXPECT_EQ(backend->height(), 20);
    list.clearColor = kBlue;
    auto pic = PresentAndReload();
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(pic->width(), 32);
    EXPECT_EQ(pic->height(), 20);
    // The last pixel of the new size; the list has no commands, so it shows the clear colour.
    EXPECT_TRUE(Near(pic->At(31, 19), kBlue));
}

}  // namespace
}  // namespace engine
