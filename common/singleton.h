#pragma once

#include "engine/core/engine.h"
#include "engine/core/type_name.h"

namespace slowshot {

namespace detail {
/// The first live T in the loaded scenes, or a new object named after T carrying a new T.
template <class T>
T& FindOrCreate() {
    engine::Engine& e = engine::Engine::Get();
    if (T* found = e.FindFirstObjectOfType<T>()) return *found;
    return engine::GameObject::Create(engine::TypeName<T>()).template AddComponent<T>();
}
}  // namespace detail

/// Process-wide accessor of the configuration's owner (ConfigDataManager): the instance survives
/// scene loads. Everything scene-scoped, and every service, is reached through the scene context
/// instead.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* t = instance_.Get()) return *t;
        T& t = detail::FindOrCreate<T>();
        engine::Engine::Get().DontDestroyOnLoad(t.gameObject());
        instance_ = engine::Handle<T>(&t);
        return t;
    }
    /// Whether a live instance is remembered (never creates one).
    static bool HasInstance() { return static_cast<bool>(instance_); }

private:
    static inline engine::Handle<T> instance_;
};

}  // namespace slowshot
