/*
 * Reuses or adds the object's scene loader on waking; switching scenes relies on it, so Awake must
 * run first.
 */
#include "game/base_scene.h"

#include "engine/core/game_object.h"

namespace slowshot {

void BaseScene::Awake() {
    SceneLoader = gameObject().GetComponent<engine::SceneLoader>();
    if (!SceneLoader) SceneLoader = &gameObject().AddComponent<engine::SceneLoader>();
}

void BaseScene::OnNextScene(SceneName scene_name) { SceneLoader->LoadScene(ToString(scene_name)); }

}  // namespace slowshot
