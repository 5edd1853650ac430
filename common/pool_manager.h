#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"

namespace slowshot {

/// Implemented by components the pool can hand out again. Templates and their copies share an id;
/// each template's id is its own within its class.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual int poolId() const = 0;
};

/// Keeps finished copies of bullets and effects and hands them out again; one per game scene,
/// reached through the scene context. A stored copy is handed out only for a template of its exact
/// class and id.
class PoolManager : public engine::Component {
public:
    /// A stored copy equal to `t` (taken out of the pool), or else a new copy of `t`'s object,
    /// made a child of the pool's object. Readying it is the caller's business.
    template <class T>
    T* New(const T& t) {
        static_assert(std::is_base_of_v<IPoolable, T>, "pooled classes implement IPoolable");
        if (engine::Component* found = TakeMatching(typeid(t), t.poolId())) return static_cast<T*>(found);
        engine::GameObject& copy = engine::GameObject::Instantiate(t.gameObject(), &transform());
        // Room for every copy made, so storing one back never grows the list mid-game.
        pools.reserve(++made_);
        for (T* c : copy.GetComponents<T>())
            if (typeid(*c) == typeid(t)) return c;
        return nullptr;
    }

    /// Puts `obj` into the pool as a child of the pool's object; storing it twice is ignored.
    void Store(engine::Component& obj);

    size_t storedCount() const { return pools.size(); }

    std::vector<engine::Handle<engine::Component>> pools;

private:
    engine::Component* TakeMatching(const std::type_info& type, int id);

    size_t made_ = 0;
};

}  // namespace slowshot
