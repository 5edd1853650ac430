/*
 * Puts frames into an SDL window. Create sets up context, window, renderer and drawer in that
 * order, since each needs the one before, and hands out an object only once all of them exist.
 * Present draws a list, shows it and keeps a copy, which SaveScreenshot replays. The size is asked
 * of SDL on each call instead of being stored, so a window resized by the user is drawn at its new
 * size from the next frame on.
 */
#include "engine/render/backend_sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/backend_sdl_context.h"
#include "engine/render/backend_sdl_draw.h"

namespace engine {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const std::string& title, int width, int height,
                                                           std::string* error) {
    std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
    b->context_ = SdlContext::Acquire(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    // From here on an early return destroys b, and the destructor skips whatever is still null, so
    // a half-built backend releases just what it got.
    if (!b->context_) return nullptr;
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, width), std::max(1, height), SDL_WINDOW_RESIZABLE);
    if (!b->window_) {
        if (error) *error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
        return nullptr;
    }
    // -1 lets SDL take the first driver that supports the flags.
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        b->software_ = true;
    }
    if (!b->renderer_) {
        if (error) *error = std::string("SDL_CreateRenderer failed: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        b->software_ = true;
    b->drawer_ = std::make_unique<SdlDrawer>(b->renderer_);
    return b;
}

SdlWindowBackend::~SdlWindowBackend() {
    drawer_.reset();  // its textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // context_ is a member and goes after this body, so SDL is still held while the window is
    // destroyed.
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindowBackend::Present(const RenderList& list) {
    drawer_->Draw(list, width(), height());
    SDL_RenderPresent(renderer_);
    last_ = list;
    presented_ = true;
}

bool SdlWindowBackend::SaveScreenshot(const std::string& path) {
    if (!presented_) {
        Log::Error("screenshot '" + path + "' not saved: no frame presented yet");
        return false;
    }
    // The size is the current one, so after a resize the picture can differ in size from the frame
    // last shown.
    const int w = width(), h = height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot '" + path + "' not saved: " + SDL_GetError());
        return false;
    }
    // Not presented: the next frame clears over it.
    drawer_->Draw(last_, w, h);
    // The pixels must be read before any SDL_RenderPresent, which leaves the back buffer
    // undefined. A failed read stops the && chain, so no PNG is written from an unfilled surface.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot '" + path + "' not saved: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

int SdlWindowBackend::width() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, w);
}

int SdlWindowBackend::height() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, h);
}

bool SdlWindowBackend::SetFullscreen(bool fullscreen) {
    // Repeating the current state must stop here: a second "on" would otherwise store the
    // full-screen size as the windowed one.
    if (fullscreen == this->fullscreen()) return true;
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string(fullscreen ? "cannot go full screen: " : "cannot leave full screen: ") +
                     SDL_GetError());
        return false;
    }
    // Not every video driver gives the window its old size back.
    if (!fullscreen && windowedWidth_ > 0) Resize(windowedWidth_, windowedHeight_);
    return true;
}

bool SdlWindowBackend::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // the mode SetFullscreen uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowBackend::Resize(int width, int height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != width || h != height) SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

float SdlWindowBackend::MeasureText(std::string_view text, float sizePx, Font font) const {
    return drawer_->MeasureText(text, sizePx, font);
}

}  // namespace engine
