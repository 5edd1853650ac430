/*
 * Owns a scene's objects in one list: Adopt takes an object in at the back, Release hands it out
 * again, and RootObjects lends plain pointers that own nothing.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Children first, so no object outlives the parent it points at.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

// Returns null for an object this scene does not hold. The object's scene_ stays as it was until
// another Adopt overwrites it.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace engine
