#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Several writes that must land together or not at all (the profile text and its checksum).
class PreferenceBatch {
public:
    struct Write {
        std::string key;
        std::variant<std::monostate, std::string, int, float> value;  // monostate deletes the key
    };

    PreferenceBatch& SetString(std::string key, std::string value);
    PreferenceBatch& SetInt(std::string key, int value);
    PreferenceBatch& SetFloat(std::string key, float value);
    PreferenceBatch& Delete(std::string key);

    const std::vector<Write>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }

private:
    std::vector<Write> writes_;
};

/// The key-value preference store. A key holds either a text, an int or a float; reading it as another
/// kind gives nothing (or the fallback). Writes return false when they could not be stored.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    /// Removes the key; removing an absent key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;

    /// Applies every write of the batch atomically: after a crash, all of them or none. Writes to the
    /// same key apply in order, the last one wins.
    virtual bool Apply(const PreferenceBatch& batch) = 0;

    std::string GetString(std::string_view key, std::string_view fallback) const {
        auto v = GetString(key);
        return v ? *v : std::string(fallback);
    }
    int GetInt(std::string_view key, int fallback) const {
        auto v = GetInt(key);
        return v ? *v : fallback;
    }
    float GetFloat(std::string_view key, float fallback) const {
        auto v = GetFloat(key);
        return v ? *v : fallback;
    }
};

}  // namespace engine
