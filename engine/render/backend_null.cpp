#include "engine/render/backend_null.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// A zero or negative size would make every view transform divide by zero.
NullRenderBackend::NullRenderBackend(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

bool NullRenderBackend::SaveScreenshot(const std::string& path) {
    Log::Error("screenshot '" + path + "' not saved: the null renderer draws no frames");
    return false;
}

void NullRenderBackend::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine
