#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace slowshot {

class Services;

/// Registers the three scenes by name: SplashScreen, PreLoading and SampleScene. Each scene gets
/// its context (SceneContext) with the process-wide `services`; the game scene's assembly wires
/// its managers into it as it creates them and hands it to each.
void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<Services> services);

}  // namespace slowshot
