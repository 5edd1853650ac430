/*
 * Classifies a screen by its side ratio; the overloads without arguments pass on the current
 * device's pixel size.
 */
#include "common/this_platform.h"

#include <cmath>

#include "engine/platform/device.h"

namespace slowshot {

bool ThisPlatform::IsTallScreen(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const double r = static_cast<double>(height) / width;
    // A 1080 x 2160 screen (2.0) is not tall; 1080 x 2340 (2.17) is.
    if (r > 1.8 && r < 2.1) return false;
    return r >= 2.1;
}

bool ThisPlatform::IsTabletScreen(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Rounding forgives a stray pixel: 601 x 801 gives 0.7503 and passes.
    const double rounded = std::round(static_cast<double>(width) / height * 1000.0) / 1000.0;
    return rounded == 0.75;
}

bool ThisPlatform::IsTallScreen() {
    const auto& d = engine::Device::Current();
    return IsTallScreen(d.screenWidth, d.screenHeight);
}

bool ThisPlatform::IsTablet() {
    const auto& d = engine::Device::Current();
    return IsTabletScreen(d.screenWidth, d.screenHeight);
}

}  // namespace slowshot
