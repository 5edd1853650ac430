#pragma once

#include <string>

#include "engine/render/render_list.h"

namespace engine {

/// Draws nothing: headless runs and tests that only need the frame to go round.
class NullRenderBackend final : public IRenderBackend {
public:
    /// The size is what the camera and UI lay out against, in pixels.
    explicit NullRenderBackend(int width = 1280, int height = 720);

    bool draws() const override { return false; }
    void Present(const RenderList&) override {}
    /// There is never a frame to save: logs an error and returns false.
    bool SaveScreenshot(const std::string& path) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;

private:
    int width_;
    int height_;
};

}  // namespace engine
