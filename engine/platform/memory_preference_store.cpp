/*
 * Keeps preferences in a hash map whose value is a text, an int or a float, so the stored
 * alternative doubles as the key's type. The typed getters share Get, and the setters and Apply
 * share Put, which may change a key's type. NaN is turned away before anything reaches the map.
 */
#include "engine/platform/memory_preference_store.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

template <typename T>
std::optional<T> MemoryPreferenceStore::Get(std::string_view key) const {
    // The map's hash and equality are transparent, so this lookup needs no temporary std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The type must match exactly: after SetInt("a", 1), GetFloat("a") gives nullopt, not 1.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Replaces value and type in place; a key string is built only for a new key.
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
    return Get<std::string>(key);
}
std::optional<int> MemoryPreferenceStore::GetInt(std::string_view key) const { return Get<int>(key); }
std::optional<float> MemoryPreferenceStore::GetFloat(std::string_view key) const { return Get<float>(key); }
bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
    return true;
}

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
    return true;
}

bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("preferences: refusing to store NaN under '" + std::string(key) + "'");
        return false;
    }
    Put(key, value);
    return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPreferenceStore::Apply(const PreferenceBatch& batch) {
    // Check first so that a refused write leaves the store untouched, as the SQLite store does.
    for (const auto& w : batch.writes()) {
        const float* f = std::get_if<float>(&w.value);
        if (f && std::isnan(*f)) {
            Log::Error("preferences: refusing to store NaN under '" + w.key + "'; nothing was changed");
            return false;
        }
    }
    for (const auto& w : batch.writes()) {
        // Batch order is kept, so a set followed by a delete of the same key leaves it absent.
        if (std::holds_alternative<std::monostate>(w.value)) {
            DeleteKey(w.key);
        } else if (const auto* s = std::get_if<std::string>(&w.value)) {
            Put(w.key, *s);
        } else if (const int* i = std::get_if<int>(&w.value)) {
            Put(w.key, *i);
        } else {
            // Only a float is left here, and the first pass has ruled out NaN.
            Put(w.key, std::get<float>(w.value));
        }
    }
    return true;
}

}  // namespace engine
