#include "common/scene_component.h"

#include "engine/core/assert.h"
#include "engine/core/game_object.h"

namespace slowshot {

void SceneComponent::SetScene(SceneRef scene) {
    // The same scene again is fine (a pooled copy is handed it each time it is taken out).
    SLOWSHOT_ASSERT(!hasStarted() || !scene_ || scene == scene_,
                    "SetScene with another scene after the object started: an object belongs to the scene "
                    "it was built in; give the scene to its builder (GiveScene) before it starts");
    scene_ = std::move(scene);
}

void GiveScene(engine::GameObject& root, const SceneRef& scene) {
    for (SceneComponent* c : root.GetComponents<SceneComponent>()) c->SetScene(scene);
    for (engine::Transform* child : root.transform().children()) GiveScene(child->gameObject(), scene);
}

const SceneContext& SceneComponent::Unbuilt() {
    static const SceneContext empty;
    return empty;
}

}  // namespace slowshot
