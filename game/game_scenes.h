#pragma once

namespace engine {
class Engine;
}

namespace slowshot {

/// Registers the three scenes by name: SplashScreen, PreLoading and SampleScene.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace slowshot
