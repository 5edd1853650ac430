/*
 * Keeps remote values in one flat list and converts a stored value to the type a caller asks for.
 * Find and Set both scan from the front, so a key is held once as long as it goes in through Set.
 * The typed reads test which alternative the variant holds and return nothing when it does not
 * fit.
 */
#include "services/remote_values.h"

#include <cmath>
#include <limits>

#include "common/services/remote_config.h"
#include "engine/core/json.h"

namespace slowshot {

// The pointer reaches into the vector, so a later Set that appends may leave it dangling.
const RemoteValue* RemoteValues::Find(std::string_view key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

void RemoteValues::Set(std::string key, RemoteValue value) {
    for (auto& [k, v] : entries)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries.emplace_back(std::move(key), std::move(value));
}

std::optional<int> ReadInt(const RemoteValue& value) {
    const int64_t* n = std::get_if<int64_t>(&value);
    // The range is tested in 64 bits before the cast: 2147483648 gives nothing instead of a
    // changed number. A decimal such as 3.0 is refused too, being held as a double.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<float> ReadFloat(const RemoteValue& value) {
    double d = 0;
    if (const auto* n = std::get_if<int64_t>(&value))
        d = static_cast<double>(*n);
    else if (const auto* x = std::get_if<double>(&value))
        d = *x;
    else
        return std::nullopt;
    // NaN would pass the size test, since comparing it is false, so finiteness is checked first.
    // 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<std::string> ReadString(const RemoteValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return std::string(*b ? "true" : "false");
    if (const auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    // The other three alternatives have returned by now, so the double is what is left.
    return engine::JsonValue(std::get<double>(value)).Dump();
}

std::optional<bool> ReadBool(const RemoteValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return std::nullopt;
}

// The set is built on the first call and lives until the program exits, so the reference may be
// kept.
const RemoteValues& RemoteDefaults() {
    // Whole numbers as 32-bit integers, the two progress values as doubles, the revive data as text.
    static const RemoteValues defaults{{
        {std::string(KeyRemote::ShowVideo), int64_t{ValueRemote::ShowVideo}},
        {std::string(KeyRemote::VersionGame), int64_t{ValueRemote::VersionGame}},
        {std::string(KeyRemote::Type_Update), int64_t{ValueRemote::Type_Update}},
        {std::string(KeyRemote::Progress_revive_level_normal), ValueRemote::Progress_revive_level_normal},
        {std::string(KeyRemote::Progress_revive_level_boss), ValueRemote::Progress_revive_level_boss},
        {std::string(KeyRemote::Revive_Level), std::string(ValueRemote::Revive_Level)},
        {std::string(KeyRemote::Show_ButtonX2), int64_t{ValueRemote::Show_ButtonX2}},
        {std::string(KeyRemote::Show_API_Rate), int64_t{ValueRemote::Show_API_Rate}},
    }};
    return defaults;
}

}  // namespace slowshot
