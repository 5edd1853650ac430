/*
 * Adds item names and optional numbers with defaults to the engine's JSON reader. Required values
 * report a fault and return false, while the optional readers only warn and leave the caller's
 * default in place.
 */
#include "meta/config_reader.h"

#include "meta/item_id_names.h"

namespace slowshot {
namespace {

// Configuration faults name the file with a colon and list every fault; their words for numbers
// out of range predate the engine's reader.
constexpr engine::JsonReaderWording kConfigWording{
    .fileSeparator = ": ",
    .notBool = "should be a boolean, not {}",
    .intOutOfRange = "is out of the 32-bit integer range",
    .floatOutOfRange = "is not a finite number",
    .shownFaults = 0,
};

// Shortens the number for messages: 0.5 goes from "0.500000" to "0.5".
std::string FormatFloat(float v) {
    std::string s = std::to_string(v);
    // to_string always writes six decimals; the trailing zeros say nothing.
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // Whole numbers are left with a bare point: "3.000000" has become "3." and now ends as "3".
    // That point also stopped the loop, so 100 keeps its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

ConfigReader::ConfigReader(std::string file) : JsonReader(std::move(file), kConfigWording) {}

// Writes out only on success, so after a fault the caller's value is unchanged.
bool ConfigReader::AsItemID(const Json& value, std::string_view path, ItemID& out) {
    if (!value.IsString()) return WrongType(value, path, "an ItemID name");
    const std::string& text = value.AsString();
    auto id = ItemIDFromName(text);
    if (!id) return Fail(path, "names no ItemID: '" + text + "'");
    out = *id;
    return true;
}

bool ConfigReader::ReadItemID(const Json& object, std::string_view path, std::string_view key, ItemID& out) {
    const Json* v = Field(object, path, key);
    return v && AsItemID(*v, Join(path, key), out);
}

// On entry out must already hold the default: it is kept, and quoted in the warning, when the key
// is missing or its value does not convert.
void ConfigReader::ReadIntOr(const Json& object, std::string_view key, int32_t& out) {
    const Json* v = Optional(object, key);
    if (!v) return DefaultUsed(key, "is missing", std::to_string(out));
    if (auto i = v->ToInt32()) {
        out = *i;
        return;
    }
    DefaultUsed(key, "should be a 32-bit integer, not " + std::string(v->KindName()), std::to_string(out));
}

void ConfigReader::ReadFloatOr(const Json& object, std::string_view key, float& out) {
    const Json* v = Optional(object, key);
    if (!v) return DefaultUsed(key, "is missing", FormatFloat(out));
    if (auto f = v->ToFloat()) {
        out = *f;
        return;
    }
    DefaultUsed(key, "should be a number, not " + std::string(v->KindName()), FormatFloat(out));
}

// Warns instead of failing, so a default does not count as a fault. A missing key with default 3
// reads "is missing; using the default 3".
void ConfigReader::DefaultUsed(std::string_view key, std::string_view why, std::string_view value) {
    Warn(key, std::string(why) + "; using the default " + std::string(value));
}

}  // namespace slowshot
