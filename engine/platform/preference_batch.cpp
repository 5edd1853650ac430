/*
 * Records writes in call order and returns the batch itself so that calls can be chained; nothing
 * reaches a store until the batch is passed to the store's Apply.
 */
#include "engine/platform/preference_store.h"

#include <utility>

namespace engine {

PreferenceBatch& PreferenceBatch::SetString(std::string key, std::string value) {
    writes_.push_back({std::move(key), std::move(value)});
    return *this;
}

PreferenceBatch& PreferenceBatch::SetInt(std::string key, int value) {
    writes_.push_back({std::move(key), value});
    return *this;
}

PreferenceBatch& PreferenceBatch::SetFloat(std::string key, float value) {
    writes_.push_back({std::move(key), value});
    return *this;
}

PreferenceBatch& PreferenceBatch::Delete(std::string key) {
    writes_.push_back({std::move(key), std::monostate{}});
    return *this;
}

}  // namespace engine
