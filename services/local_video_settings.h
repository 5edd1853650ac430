#pragma once

#include <optional>
#include <string_view>

namespace slowshot {

/// How the game's own rewarded video behaves, so that every outcome can be had on purpose.
struct LocalVideoSettings {
    /// `never`: no video ever loads; `always`: one is ready at once and every show plays;
    /// `flaky`: loads fill sometimes and shows fail sometimes.
    enum class Mode { Never, Always, Flaky };

    /// Chance (0..1) that a finished load has a video.
    float fillRate = 1.0f;
    /// Chance (0..1) that showing a loaded video fails.
    float showFailRate = 0.0f;
    /// Real seconds a load takes; 0 fills at once.
    float loadDelay = 0.0f;
    /// Real seconds the clip plays before its reward.
    float clipLength = 5.0f;

    static LocalVideoSettings ForMode(Mode mode);
};

std::optional<LocalVideoSettings::Mode> ParseVideoMode(std::string_view name);
std::string_view ToString(LocalVideoSettings::Mode mode);

}  // namespace slowshot
