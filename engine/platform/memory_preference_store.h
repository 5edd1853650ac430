#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/platform/preference_store.h"

namespace engine {

/// Preferences kept in memory only: the store tests use, and the fallback when no data folder can be
/// written. Also the read cache of the SQLite store.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int value) override;
    /// @warning NaN is refused (returns false): the SQLite store cannot keep it either.
    bool SetFloat(std::string_view key, float value) override;
    bool DeleteKey(std::string_view key) override;
    bool Apply(const PreferenceBatch& batch) override;

    std::size_t size() const { return values_.size(); }

private:
    using Value = std::variant<std::string, int, float>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    template <typename T>
    std::optional<T> Get(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
