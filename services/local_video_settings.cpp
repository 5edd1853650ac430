/*
 * Turns a named mode into load and show rates, and converts between modes and their names.
 */
#include "services/local_video_settings.h"

namespace slowshot {

LocalVideoSettings LocalVideoSettings::ForMode(Mode mode) {
    LocalVideoSettings s;
    switch (mode) {
        case Mode::Never:
            // A draw is never below 0, so each load comes back empty and is asked again after 2 s.
            s.fillRate = 0.0f;
            s.loadDelay = 2.0f;
            break;
        case Mode::Always:
            break;
        case Mode::Flaky:
            // Half the loads fill, so a video takes two loads, about 4 s, on average.
            s.fillRate = 0.5f;
            s.showFailRate = 0.3f;
            s.loadDelay = 2.0f;
            break;
    }
    return s;
}

std::optional<LocalVideoSettings::Mode> ParseVideoMode(std::string_view name) {
    using Mode = LocalVideoSettings::Mode;
    // Names must match exactly, so "Flaky" gives nothing. A new mode has to join this list to be
    // parsed.
    for (Mode m : {Mode::Never, Mode::Always, Mode::Flaky})
        if (ToString(m) == name) return m;
    return std::nullopt;
}

std::string_view ToString(LocalVideoSettings::Mode mode) {
    switch (mode) {
        case LocalVideoSettings::Mode::Never:
            return "never";
        case LocalVideoSettings::Mode::Always:
            return "always";
        case LocalVideoSettings::Mode::Flaky:
            return "flaky";
    }
    return "always";
}

}  // namespace slowshot
