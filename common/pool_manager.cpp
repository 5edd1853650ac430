/*
 * Takes finished copies in under the pool's own transform and gives them back by class and id, the
 * longest-stored match first. The list holds weak handles, so a stored object can still be
 * destroyed elsewhere.
 */
#include "common/pool_manager.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace slowshot {

engine::Component* PoolManager::TakeMatching(const std::type_info& type, int id) {
    // Copies destroyed elsewhere read absent; drop them as we pass.
    std::erase_if(pools, [](const auto& h) { return !h; });
    for (auto it = pools.begin(); it != pools.end(); ++it) {
        engine::Component* c = it->Get();
        auto* poolable = dynamic_cast<IPoolable*>(c);
        // typeid compares the object's real class, so a copy of a derived class never answers a
        // request for its base, even with an equal id.
        if (poolable && typeid(*c) == type && poolable->poolId() == id) {
            pools.erase(it);
            return c;
        }
    }
    return nullptr;
}

void PoolManager::Store(engine::Component& obj) {
    SLOWSHOT_ASSERT(dynamic_cast<IPoolable*>(&obj) != nullptr,
                    "PoolManager::Store of a component that is no IPoolable: the pool could never hand it "
                    "out again; implement IPoolable (poolId) or destroy the object instead");
    // A second entry for the same object would let two callers take it at once.
    const bool already = std::any_of(pools.begin(), pools.end(), [&](const auto& h) { return h.Is(&obj); });
    if (!already) pools.emplace_back(&obj);
    obj.transform().SetParent(&transform(), true);
}

}  // namespace slowshot
