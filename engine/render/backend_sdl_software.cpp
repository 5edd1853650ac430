#include "engine/render/backend_sdl_software.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/backend_sdl_context.h"
#include "engine/render/backend_sdl_draw.h"

namespace engine {

std::unique_ptr<SdlSoftwareBackend> SdlSoftwareBackend::Create(int width, int height, std::string* error) {
    std::unique_ptr<SdlSoftwareBackend> b(new SdlSoftwareBackend());
    // A software renderer on a surface needs no SDL subsystem at all, so this works with no display.
    b->context_ = SdlContext::Acquire(0, error);
    if (!b->context_ || !b->Build(width, height, error)) return nullptr;
    return b;
}

bool SdlSoftwareBackend::Build(int width, int height, std::string* error) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    presented_ = false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        if (error) *error = std::string("software renderer not created: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    return true;
}

void SdlSoftwareBackend::Destroy() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

SdlSoftwareBackend::~SdlSoftwareBackend() { Destroy(); }

void SdlSoftwareBackend::Present(const RenderList& list) {
    if (!renderer_) return;  // only after a failed resize that could not even rebuild the old size
    kept_ = list;            // reuses kept_'s storage once warm
    presented_ = true;
    drawn_ = false;
}

void SdlSoftwareBackend::DrawKept() {
    if (drawn_ || !presented_ || !renderer_) return;
    drawer_->Draw(kept_, width_, height_);
    SDL_RenderPresent(renderer_);  // flushes the queued drawing into the surface
    drawn_ = true;
}

const SDL_Surface* SdlSoftwareBackend::surface() {
    DrawKept();
    return surface_;
}

bool SdlSoftwareBackend::SaveScreenshot(const std::string& path) {
    if (!presented_) {
        Log::Error("screenshot '" + path + "' not saved: no frame presented yet");
        return false;
    }
    DrawKept();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' not saved: " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlSoftwareBackend::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    const int oldW = width_, oldH = height_;
    Destroy();
    std::string error;
    if (!Build(width, height, &error)) {
        // Keep a working frame rather than none: the old size is known to build.
        Log::Error("software frame not resized to " + std::to_string(width) + "x" + std::to_string(height) +
                   ": " + error);
        Destroy();
        Build(oldW, oldH, nullptr);
    }
}

float SdlSoftwareBackend::MeasureText(std::string_view text, float sizePx, Font font) const {
    return drawer_->MeasureText(text, sizePx, font);
}

}  // namespace engine
