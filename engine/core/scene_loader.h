#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

/// The overlay shown while a scene loads: it fades in, the load happens under it, it fades out.
/// Lives on a surviving object, so it outlasts the scene it hides.
class LoadingScreen : public Component {
public:
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.25f;

    /// The one loading screen, created on first use.
    static LoadingScreen& Instance();

    void Show(std::string sceneName);
    bool isShowing() const { return showing_; }
    float alpha() const { return alpha_; }
    void Draw(RenderList& list) override;

private:
    Routine IEShow(std::string sceneName);
    bool showing_ = false;
    float alpha_ = 0.0f;
};

/// Switches scenes by name, behind the loading screen or directly.
class SceneLoader : public Component {
public:
    void LoadScene(std::string_view sceneName);
    void LoadSceneDirect(std::string_view sceneName);
};

}  // namespace engine
