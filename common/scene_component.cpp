#include "common/scene_component.h"

#include "engine/core/game_object.h"

namespace slowshot {

void SceneComponent::SetScene(SceneRef scene) { scene_ = std::move(scene); }

void GiveScene(engine::GameObject& root, const SceneRef& scene) {
    for (SceneComponent* c : root.GetComponents<SceneComponent>()) c->SetScene(scene);
    for (engine::Transform* child : root.transform().children()) GiveScene(child->gameObject(), scene);
}

const SceneContext& SceneComponent::Unbuilt() {
    static const SceneContext empty;
    return empty;
}

}  // namespace slowshot
