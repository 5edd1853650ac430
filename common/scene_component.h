#pragma once

#include "common/scene_context.h"
#include "engine/core/component.h"

namespace slowshot {

/// Base of the game scene's gameplay components: each keeps the scene its builder gave it and
/// reaches the scene's managers and the services through it, and through nothing else.
class SceneComponent : public engine::Component {
public:
    /// The scene this object belongs to. Given by its builder, before the object starts; an
    /// object made of several components hands it on to its parts.
    virtual void SetScene(SceneRef scene);
    /// The scene given; an object no builder gave one (a test, a tool) sees an empty scene whose
    /// services are stand-ins.
    const SceneContext& scene() const { return scene_ ? *scene_ : Unbuilt(); }
    const SceneRef& sceneRef() const { return scene_; }
    bool hasScene() const { return static_cast<bool>(scene_); }

    // Short ways to the scene's parts.
    Services& services() const { return *scene().services; }
    /// The scene's HUD, effects; null when the scene has none.
    IHud* hud() const { return scene().hud.Get(); }
    IEffects* effects() const { return scene().effects.Get(); }

private:
    static const SceneContext& Unbuilt();
    SceneRef scene_;
};

/// Hands `scene` to every SceneComponent on `root` and its children, active or not: a builder's
/// last step, so that what it built, however deep, belongs to the scene.
void GiveScene(engine::GameObject& root, const SceneRef& scene);

}  // namespace slowshot
