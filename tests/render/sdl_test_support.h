/*
 * Helpers shared by the tests that go through SDL: a video driver without a display, a temporary
 * folder, a reader for saved pictures and a colour comparison. A typical test writes a frame to
 * TempDir::File(), loads it as a Picture, checks ok() and then compares At() with Near(). TempDir
 * and Picture release what they hold in their destructors.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/math.h"

namespace engine::testing_support {

/// No test opens a real window, whoever runs it.
inline void UseDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

/// A folder of its own under the system temp folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        // The info is null when no test is running, hence the fallback name. The process id keeps
        // runs in parallel processes apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("slowshot_render_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "x"));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored instead of thrown; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// A PNG read back as RGBA32, for looking at single pixels.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // Whatever format the file had, this gives 4 bytes a pixel in the order R, G, B, A,
            // which At() relies on.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // One Picture owns the surface; a copy would free it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    // Size and pixels need a loaded surface, so ask ok() first. At() does not check its range.
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Color At(int x, int y) const {
        // Rows lie pitch bytes apart, which can be more than width * 4.
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The tolerance holds for each channel by itself and is inclusive: with 2, a difference of 2
// passes and 3 fails.
inline ::testing::AssertionResult Near(Color got, Color want, int tolerance = 2) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
               << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a)
               << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing_support
