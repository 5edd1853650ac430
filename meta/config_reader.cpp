#include "meta/config_reader.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

std::string FormatFloat(float v) {
    std::string s = std::to_string(v);
    // to_string always writes six decimals; the trailing zeros say nothing.
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

/// The value as a 32-bit integer, when it is an integer in range.
std::optional<int32_t> ToInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

/// The value as a float, when it is a number a float can hold.
std::optional<float> ToFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

std::string_view JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a decimal number";
        default:
            return "an unreadable value";
    }
}

std::optional<ConfigReader::Json> ConfigReader::ParseObject(std::string_view text) {
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        FailFile("is not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        FailFile("should hold a JSON object, not " + std::string(JsonKindName(root)));
        return std::nullopt;
    }
    return root;
}

std::string ConfigReader::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string ConfigReader::At(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

const ConfigReader::Json* ConfigReader::Field(const Json& object, std::string_view path,
                                              std::string_view key) {
    if (const Json* v = OptionalField(object, key)) return v;
    Fail(Join(path, key), "is missing");
    return nullptr;
}

const ConfigReader::Json* ConfigReader::OptionalField(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool ConfigReader::AsInt(const Json& value, std::string_view path, int32_t& out) {
    if (!value.is_number_integer()) return WrongType(value, path, "an integer");
    auto i = ToInt32(value);
    if (!i) return Fail(path, "is out of the 32-bit integer range");
    out = *i;
    return true;
}

bool ConfigReader::AsFloat(const Json& value, std::string_view path, float& out) {
    if (!value.is_number()) return WrongType(value, path, "a number");
    auto f = ToFloat(value);
    if (!f) return Fail(path, "is not a finite number");
    out = *f;
    return true;
}

bool ConfigReader::AsString(const Json& value, std::string_view path, std::string& out) {
    if (!value.is_string()) return WrongType(value, path, "a string");
    out = value.get<std::string>();
    return true;
}

bool ConfigReader::AsItemID(const Json& value, std::string_view path, ItemID& out) {
    if (!value.is_string()) return WrongType(value, path, "an ItemID name");
    const auto& text = value.get_ref<const std::string&>();
    auto id = ItemIDFromName(text);
    if (!id) return Fail(path, "names no ItemID: '" + text + "'");
    out = *id;
    return true;
}

const ConfigReader::Json* ConfigReader::AsArray(const Json& value, std::string_view path) {
    if (value.is_array()) return &value;
    WrongType(value, path, "an array");
    return nullptr;
}

const ConfigReader::Json* ConfigReader::AsObject(const Json& value, std::string_view path) {
    if (value.is_object()) return &value;
    WrongType(value, path, "an object");
    return nullptr;
}

bool ConfigReader::ReadInt(const Json& object, std::string_view path, std::string_view key, int32_t& out) {
    const Json* v = Field(object, path, key);
    return v && AsInt(*v, Join(path, key), out);
}

bool ConfigReader::ReadFloat(const Json& object, std::string_view path, std::string_view key, float& out) {
    const Json* v = Field(object, path, key);
    return v && AsFloat(*v, Join(path, key), out);
}

bool ConfigReader::ReadString(const Json& object, std::string_view path, std::string_view key,
                              std::string& out) {
    const Json* v = Field(object, path, key);
    return v && AsString(*v, Join(path, key), out);
}

bool ConfigReader::ReadItemID(const Json& object, std::string_view path, std::string_view key, ItemID& out) {
    const Json* v = Field(object, path, key);
    return v && AsItemID(*v, Join(path, key), out);
}

const ConfigReader::Json* ConfigReader::ReadArray(const Json& object, std::string_view path,
                                                  std::string_view key) {
    const Json* v = Field(object, path, key);
    return v ? AsArray(*v, Join(path, key)) : nullptr;
}

void ConfigReader::ReadIntOr(const Json& object, std::string_view key, int32_t& out) {
    const Json* v = OptionalField(object, key);
    if (!v) return DefaultUsed(key, "is missing", std::to_string(out));
    if (auto i = ToInt32(*v)) {
        out = *i;
        return;
    }
    DefaultUsed(key, "should be a 32-bit integer, not " + std::string(JsonKindName(*v)), std::to_string(out));
}

void ConfigReader::ReadFloatOr(const Json& object, std::string_view key, float& out) {
    const Json* v = OptionalField(object, key);
    if (!v) return DefaultUsed(key, "is missing", FormatFloat(out));
    if (auto f = ToFloat(*v)) {
        out = *f;
        return;
    }
    DefaultUsed(key, "should be a number, not " + std::string(JsonKindName(*v)), FormatFloat(out));
}

bool ConfigReader::Fail(std::string_view path, std::string_view what) {
    faults_.push_back(file_ + ": field '" + std::string(path) + "' " + std::string(what));
    return false;
}

bool ConfigReader::FailFile(std::string_view what) {
    faults_.push_back(file_ + ": " + std::string(what));
    return false;
}

std::string ConfigReader::Message() const {
    std::string out;
    for (const auto& f : faults_) {
        if (!out.empty()) out += '\n';
        out += f;
    }
    return out;
}

bool ConfigReader::WrongType(const Json& value, std::string_view path, std::string_view expected) {
    return Fail(path, "should be " + std::string(expected) + ", not " + std::string(JsonKindName(value)));
}

void ConfigReader::DefaultUsed(std::string_view key, std::string_view why, std::string_view value) {
    engine::Log::Warning(file_ + ": field '" + std::string(key) + "' " + std::string(why) +
                         "; using the default " + std::string(value));
}

}  // namespace slowshot
