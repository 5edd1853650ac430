#pragma once

#include <memory>
#include <string>

#include "engine/render/render_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlContext;
class SdlDrawer;

/// Draws into a picture in memory: no window and no display needed (headless runs, tests,
/// screenshots on servers). Present only keeps the frame's list; it is drawn when the picture is
/// asked for (a screenshot, surface()), so a run that writes one frame draws one frame.
class SdlSoftwareBackend final : public IRenderBackend {
public:
    /// nullptr with `error` filled when the surface, renderer or font library cannot be set up.
    static std::unique_ptr<SdlSoftwareBackend> Create(int width, int height, std::string* error);
    ~SdlSoftwareBackend() override;
    SdlSoftwareBackend(const SdlSoftwareBackend&) = delete;
    SdlSoftwareBackend& operator=(const SdlSoftwareBackend&) = delete;

    bool draws() const override { return true; }
    void Present(const RenderList& list) override;
    /// Writes the last presented frame; false with a log line before any frame or on a write error.
    bool SaveScreenshot(const std::string& path) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    /// Rebuilds the frame at the new size (cached text and sprites are loaded again).
    void Resize(int width, int height) override;
    float MeasureText(std::string_view text, float sizePx, Font font) const override;

    /// The last presented frame, drawn now if it was not yet; RGBA32, valid until the next Resize.
    const SDL_Surface* surface();
    const SdlDrawer& drawer() const { return *drawer_; }

private:
    SdlSoftwareBackend() = default;
    bool Build(int width, int height, std::string* error);
    void Destroy();
    void DrawKept();

    std::unique_ptr<SdlContext> context_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    int width_ = 0;
    int height_ = 0;
    bool presented_ = false;
    RenderList kept_;     // the last presented frame
    bool drawn_ = false;  // kept_ is in the surface
};

}  // namespace engine
