#pragma once

#include <memory>
#include <string>

#include "engine/render/render_list.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlContext;
class SdlDrawer;

/// Draws into a resizable desktop (or phone) window: accelerated with vsync where the machine
/// offers it, SDL's software renderer otherwise.
class SdlWindowBackend final : public IRenderBackend {
public:
    /// Opens the window; nullptr with `error` filled when there is no display or no renderer.
    static std::unique_ptr<SdlWindowBackend> Create(const std::string& title, int width, int height,
                                                    std::string* error);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool draws() const override { return true; }
    void Present(const RenderList& list) override;
    /// Draws the last presented list again and reads it back, since the shown buffer cannot be read.
    bool SaveScreenshot(const std::string& path) override;
    /// Drawable size in pixels.
    int width() const override;
    int height() const override;
    /// Sets the window's size; after a resize event the window already has it and nothing changes.
    void Resize(int width, int height) override;
    float MeasureText(std::string_view text, float sizePx, Font font) const override;

    /// Fills the screen the window is on at the desktop's resolution, or goes back to the window it
    /// was; false (with a log line) when the system refuses. The size change arrives as a resize event.
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen()); }
    bool fullscreen() const;

    SDL_Window* window() const { return window_; }
    /// Whether the renderer fell back to software (no accelerated driver).
    bool software() const { return software_; }

private:
    SdlWindowBackend() = default;

    std::unique_ptr<SdlContext> context_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    bool software_ = false;
    bool presented_ = false;
    int windowedWidth_ = 0;  // the window's size before it went full screen
    int windowedHeight_ = 0;
    RenderList last_;  // copied each frame into kept capacity, for screenshots
};

}  // namespace engine
