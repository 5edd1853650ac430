#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

/// The objects of one loaded scene. The engine keeps the active scene and one of survivors.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    /// Every live object, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Fills a freshly loaded scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
