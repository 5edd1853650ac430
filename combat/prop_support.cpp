/*
 * Boxes, camera checks and notice forwarding shared by props that already have a SceneContext or a
 * list of characters.
 */
#include "combat/prop_support.h"

#include "combat/character.h"
#include "engine/core/transform.h"
#include "level/camera_manager.h"

namespace slowshot {

engine::Bounds2D BoxAround(const engine::Transform& t, engine::Vec2 size) {
    // Only x and y count. A size of (2, 4) at (10, 5) gives corners (9, 3) and (11, 7).
    const engine::Vec2 c = t.position().xy();
    const engine::Vec2 half = size * 0.5f;
    return {c - half, c + half, false};
}

bool InView(const SceneContext& scene, const engine::Bounds2D& bounds) {
    const CameraManager* camera = scene.camera.Get();
    return camera && camera->IsInView(bounds);
}

void PassRaycastOut(std::span<const engine::Handle<Character>> characters) {
    // A handle whose character is gone reads null and is skipped, so lists need no pruning.
    for (const engine::Handle<Character>& h : characters)
        if (Character* c = h.Get()) c->RaycastOut();
}

void PassRaycastLock(std::span<const engine::Handle<Character>> characters, engine::Vec2 pos) {
    for (const engine::Handle<Character>& h : characters)
        if (Character* c = h.Get()) c->RaycastLock(pos);
}

}  // namespace slowshot
