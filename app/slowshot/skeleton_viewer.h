#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace slowshot::app {

/// What `--view-skeleton` shows.
struct SkeletonViewerOptions {
    std::string name;       ///< "player" or "Skeletons/player"
    std::string animation;  ///< empty: the first of the skeleton's animation list
    std::string skin;       ///< empty: the default skin
    std::string weapon;     ///< a player weapon's ItemID name, put in its weapon slots
    bool sheet = false;     ///< six moments of the animation side by side instead of playing it
};

inline constexpr std::string_view kSkeletonViewerScene = "SkeletonViewer";

/// Loads the skeleton and registers the viewer scene (kSkeletonViewerScene). False with a message
/// naming the file and field when the skeleton, its animation list, or a name asked for is bad.
bool RegisterSkeletonViewer(engine::Engine& engine, const SkeletonViewerOptions& options, std::string* error);

}  // namespace slowshot::app
