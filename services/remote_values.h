#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace slowshot {

/// One remote value as a flat document serves it: a switch, a whole number, a decimal or a text.
using RemoteValue = std::variant<bool, int64_t, double, std::string>;

/// A whole set of remote values, in the order they were registered or served. Never changed once
/// published: readers hold one set at a time, so they see it whole.
struct RemoteValues {
    std::vector<std::pair<std::string, RemoteValue>> entries;

    /// The value under `key`, or null.
    const RemoteValue* Find(std::string_view key) const;
    /// Sets `key`: an existing key keeps its place, a new one goes last.
    void Set(std::string key, RemoteValue value);
};

// The typed reads: nothing when the value cannot be read as the asked type.
/// A whole number in the 32-bit range.
std::optional<int> ReadInt(const RemoteValue& value);
/// Any number a float holds as a finite value.
std::optional<float> ReadFloat(const RemoteValue& value);
/// A text as it is; numbers and switches in their text form ("3", "0.5", "true").
std::optional<std::string> ReadString(const RemoteValue& value);
/// A switch.
std::optional<bool> ReadBool(const RemoteValue& value);

/// The built-in defaults, in their registration order: "show_video", "android_version",
/// "type_update", "progress_revive_level_normal", "progress_revive_level_boss", "Revive_Level",
/// "button_x2", "api_rate".
const RemoteValues& RemoteDefaults();

}  // namespace slowshot
