/*
 * Turns a scene value into the name it is loaded by; a value outside the three members, such as 7,
 * leaves the switch and yields "SplashScreen".
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace slowshot {

/// Scenes are loaded by the member's name.
enum class SceneName : int32_t { SplashScreen = 0, SampleScene = 1, PreLoading = 2 };

constexpr std::string_view ToString(SceneName s) {
    switch (s) {
        case SceneName::SplashScreen:
            return "SplashScreen";
        case SceneName::SampleScene:
            return "SampleScene";
        case SceneName::PreLoading:
            return "PreLoading";
    }
    return "SplashScreen";
}

}  // namespace slowshot
