/*
 * Reads typed values out of parsed JSON and collects faults as text instead of throwing.
 * ParseObject yields the root, Field and Optional look keys up, and the As... methods check the
 * kind and range of a value before handing it out. The path a caller builds with Join and At
 * serves only to name the field in a fault. Faults pile up in faults_, so one run can report
 * several, and Message turns them into the text to show.
 */
#include "engine/anim/json_field_reader.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The names carry their article because WrongType puts them straight into a sentence: "should be a
// number, not a string". Signed and unsigned integers share one name.
std::string_view KindName(const nlohmann::json& value) {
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

// Limits the lines of Message, not the faults recorded.
constexpr std::size_t kShownFaults = 40;

}  // namespace

// With exceptions off, a syntax error gives a discarded value, which must be tested before the
// kind of the root.
std::optional<JsonFieldReader::Json> JsonFieldReader::ParseObject(std::string_view text) {
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        FailFile("is not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        FailFile("should hold a JSON object, not " + std::string(KindName(root)));
        return std::nullopt;
    }
    return root;
}

// An empty path stands for the root, so the key gets no leading dot. Join(At("bones", 2), "x")
// gives "bones[2].x".
std::string JsonFieldReader::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string JsonFieldReader::At(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

// A missing key is a fault here, while Optional stays silent. The pointer leads into `object` and
// lasts no longer than it does.
const JsonFieldReader::Json* JsonFieldReader::Field(const Json& object, std::string_view path,
                                                    std::string_view key) {
    if (const Json* v = Optional(object, key)) return v;
    Fail(Join(path, key), "is missing");
    return nullptr;
}

// A key holding JSON null counts as present, so FloatOr and StringOr report it as a wrong type
// rather than keep the default.
const JsonFieldReader::Json* JsonFieldReader::Optional(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonFieldReader::AsFloat(const Json& value, std::string_view path, float& out) {
    if (!value.is_number()) return WrongType(value, path, "a number");
    const double d = value.get<double>();
    // Checked as a double, since narrowing a value beyond float's range is undefined: 1e39 is
    // refused here. On failure `out` keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return Fail(path, "is out of range");
    out = static_cast<float>(d);
    return true;
}

bool JsonFieldReader::AsInt(const Json& value, std::string_view path, int& out) {
    // Unsigned values go first: read as int64_t, 18446744073709551615 would turn into -1 and pass
    // the range check below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return Fail(path, "is out of range");
        out = static_cast<int>(u);
        return true;
    }
    // A number written as 3.0 is a decimal number to the parser and is refused.
    if (!value.is_number_integer()) return WrongType(value, path, "an integer");
    const auto i = value.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Fail(path, "is out of range");
    out = static_cast<int>(i);
    return true;
}

bool JsonFieldReader::AsString(const Json& value, std::string_view path, std::string& out) {
    if (!value.is_string()) return WrongType(value, path, "a string");
    out = value.get<std::string>();
    return true;
}

const JsonFieldReader::Json* JsonFieldReader::AsArray(const Json& value, std::string_view path) {
    if (!value.is_array()) {
        WrongType(value, path, "an array");
        return nullptr;
    }
    return &value;
}

const JsonFieldReader::Json* JsonFieldReader::AsObject(const Json& value, std::string_view path) {
    if (!value.is_object()) {
        WrongType(value, path, "an object");
        return nullptr;
    }
    return &value;
}

// A missing key is a success that leaves `out` alone, so the caller puts the default there
// beforehand.
bool JsonFieldReader::FloatOr(const Json& object, std::string_view path, std::string_view key, float& out) {
    const Json* v = Optional(object, key);
    return !v || AsFloat(*v, Join(path, key), out);
}

bool JsonFieldReader::StringOr(const Json& object, std::string_view path, std::string_view key,
                               std::string& out) {
    const Json* v = Optional(object, key);
    return !v || AsString(*v, Join(path, key), out);
}

// The result is false in every case, which lets a caller record the fault and leave in one return
// statement.
bool JsonFieldReader::Fail(std::string_view path, std::string_view what) {
    faults_.push_back(file_ + ": field '" + std::string(path) + "' " + std::string(what));
    return false;
}

bool JsonFieldReader::FailFile(std::string_view what) {
    faults_.push_back(file_ + " " + std::string(what));
    return false;
}

std::string JsonFieldReader::Message() const {
    std::string out;
    for (std::size_t i = 0; i < faults_.size() && i < kShownFaults; ++i) {
        if (i) out += '\n';
        out += faults_[i];
    }
    // With 43 faults, 40 are listed and the last line counts 3 more.
    if (faults_.size() > kShownFaults)
        out += "\n" + file_ + ": " + std::to_string(faults_.size() - kShownFaults) + " more faults";
    return out;
}

bool JsonFieldReader::WrongType(const Json& value, std::string_view path, std::string_view expected) {
    return Fail(path, "should be " + std::string(expected) + ", not " + std::string(KindName(value)));
}

}  // namespace engine
