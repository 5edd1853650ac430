#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/base_scene.h"

namespace engine {
class GameObject;
}

namespace slowshot {

/// First scene: prepares the application, shows the version, then moves on to pre-loading.
class SplashScene : public BaseScene {
public:
    SplashScene() : BaseScene(SceneName::SplashScreen) {}

    void Start() override;
    void Draw(engine::RenderList& list) override;

    /// "v ", the version string, then the version code in brackets, so that 1.2 build 15 and
    /// 1.21 build 5 never read the same.
    static std::string MakeVersionLabel(const std::string& versionString, int versionCode);

    engine::Handle<engine::GameObject> tfBGLoading;
    std::string txtVersion;
    int version_device = SLOWSHOT_VERSION_CODE;

    static inline std::string version;

private:
    engine::Routine IEStart();
};

}  // namespace slowshot
