#include "engine/core/json_reader.h"

#include <cmath>
#include <limits>

namespace engine {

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

std::optional<int32_t> JsonToInt32(const nlohmann::json& value) {
    // Unsigned first: read as signed, a value past 2^63 would wrap into range.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(i);
}

std::optional<float> JsonToFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<JsonReader::Json> JsonReader::ParseObject(std::string_view text) {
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

std::string JsonReader::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string JsonReader::At(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

const JsonReader::Json* JsonReader::Field(const Json& object, std::string_view path, std::string_view key) {
    if (const Json* v = Optional(object, key)) return v;
    Fail(Join(path, key), "is missing");
    return nullptr;
}

const JsonReader::Json* JsonReader::Optional(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonReader::AsInt(const Json& value, std::string_view path, int32_t& out) {
    if (!value.is_number_integer()) return WrongType(value, path, "an integer");
    const auto i = JsonToInt32(value);
    if (!i) return Fail(path, wording_.intOutOfRange);
    out = *i;
    return true;
}

bool JsonReader::AsFloat(const Json& value, std::string_view path, float& out) {
    if (!value.is_number()) return WrongType(value, path, "a number");
    const auto f = JsonToFloat(value);
    if (!f) return Fail(path, wording_.floatOutOfRange);
    out = *f;
    return true;
}

bool JsonReader::AsString(const Json& value, std::string_view path, std::string& out) {
    if (!value.is_string()) return WrongType(value, path, "a string");
    out = value.get<std::string>();
    return true;
}

const JsonReader::Json* JsonReader::AsArray(const Json& value, std::string_view path) {
    if (value.is_array()) return &value;
    WrongType(value, path, "an array");
    return nullptr;
}

const JsonReader::Json* JsonReader::AsObject(const Json& value, std::string_view path) {
    if (value.is_object()) return &value;
    WrongType(value, path, "an object");
    return nullptr;
}

bool JsonReader::ReadInt(const Json& object, std::string_view path, std::string_view key, int32_t& out) {
    const Json* v = Field(object, path, key);
    return v && AsInt(*v, Join(path, key), out);
}

bool JsonReader::ReadFloat(const Json& object, std::string_view path, std::string_view key, float& out) {
    const Json* v = Field(object, path, key);
    return v && AsFloat(*v, Join(path, key), out);
}

bool JsonReader::ReadString(const Json& object, std::string_view path, std::string_view key,
                            std::string& out) {
    const Json* v = Field(object, path, key);
    return v && AsString(*v, Join(path, key), out);
}

const JsonReader::Json* JsonReader::ReadArray(const Json& object, std::string_view path,
                                              std::string_view key) {
    const Json* v = Field(object, path, key);
    return v ? AsArray(*v, Join(path, key)) : nullptr;
}

bool JsonReader::IntOr(const Json& object, std::string_view path, std::string_view key, int32_t& out) {
    const Json* v = Optional(object, key);
    return !v || AsInt(*v, Join(path, key), out);
}

bool JsonReader::FloatOr(const Json& object, std::string_view path, std::string_view key, float& out) {
    const Json* v = Optional(object, key);
    return !v || AsFloat(*v, Join(path, key), out);
}

bool JsonReader::StringOr(const Json& object, std::string_view path, std::string_view key, std::string& out) {
    const Json* v = Optional(object, key);
    return !v || AsString(*v, Join(path, key), out);
}

bool JsonReader::Fail(std::string_view path, std::string_view what) {
    faults_.push_back(file_ + ": field '" + std::string(path) + "' " + std::string(what));
    return false;
}

bool JsonReader::FailFile(std::string_view what) {
    faults_.push_back(file_ + std::string(wording_.fileSeparator) + std::string(what));
    return false;
}

std::string JsonReader::Message() const {
    const std::size_t cap = wording_.shownFaults;
    std::string out;
    for (std::size_t i = 0; i < faults_.size() && (cap == 0 || i < cap); ++i) {
        if (i) out += '\n';
        out += faults_[i];
    }
    if (cap != 0 && faults_.size() > cap)
        out += "\n" + file_ + ": " + std::to_string(faults_.size() - cap) + " more faults";
    return out;
}

bool JsonReader::WrongType(const Json& value, std::string_view path, std::string_view expected) {
    return Fail(path, "should be " + std::string(expected) + ", not " + std::string(JsonKindName(value)));
}

}  // namespace engine
