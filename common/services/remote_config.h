#pragma once

#include <string_view>

namespace slowshot {

/// Remote configuration: a few switches with built-in defaults (`RemoteConfig`).
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Whether fetched values are active (before that every key reads its default).
    virtual bool IsInit() const = 0;
    virtual int GetIntValue(std::string_view key, int fallback) const = 0;
};

}  // namespace slowshot
