/*
 * Owns the current store in a function-local static, so even other static initialisers find one
 * ready.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/memory_preference_store.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
}  // namespace

PreferenceStore& Preferences::Store() { return *Current(); }

std::unique_ptr<PreferenceStore> Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    // References obtained from Store() stay valid only as long as the caller keeps this previous
    // store.
    auto previous = std::move(Current());
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
    return previous;
}

}  // namespace engine
