#pragma once

namespace slowshot {

/// Screen-shape tests on the current screen size in pixels; panels shrink on tall screens and tablets.
class ThisPlatform {
public:
    /// Tall screen: height / width of at least 2.1.
    static bool IsTallScreen();
    /// width / height, rounded to 3 decimals, equals 0.75.
    static bool IsTablet();

    static bool IsTallScreen(int width, int height);
    static bool IsTabletScreen(int width, int height);
};

}  // namespace slowshot
