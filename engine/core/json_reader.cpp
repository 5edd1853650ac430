/*
 * Checks the kind and range of values in a parsed JSON tree, copies good ones into the caller's
 * outputs and gathers problems as records that are formatted later. The As, Read and Or families
 * are thin fronts: each hands a value and its location to one private checker per kind, which
 * builds the path text only when it must report. Reports end in problems_, and errors_ counts the
 * errors among them, so the two must change together. Array and object results are pointers, not
 * copies, so the tree must outlive them.
 */
#include "engine/core/json_reader.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

/// `phrase` with its first "{}" replaced by `kind`.
std::string Fill(std::string_view phrase, std::string_view kind) {
    // With "should be an array, not {}" and "a string" the result is "should be an array, not a
    // string". A phrase without the braces, such as the default notBool, comes back whole.
    const std::size_t at = phrase.find("{}");
    if (at == std::string_view::npos) return std::string(phrase);
    std::string out;
    out.reserve(phrase.size() + kind.size());
    out.append(phrase.substr(0, at)).append(kind).append(phrase.substr(at + 2));
    return out;
}

// Gives 0 to 15, or -1 so that ToHexColor can refuse the text; 'b' is 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<JsonValue> JsonReader::ParseObject(std::string_view text) {
    JsonParseError error;
    std::optional<JsonValue> root = JsonValue::Parse(text, &error);
    if (!root) {
        // Only a syntax failure stores the parse error; a root of the wrong kind leaves
        // parseError_ as it was.
        parseError_ = std::move(error);
        FailFile(wording_.notJson);
        return std::nullopt;
    }
    if (!root->IsObject()) {
        FailFile(Fill(wording_.rootNotObject, root->KindName()));
        return std::nullopt;
    }
    return root;
}

std::string JsonReader::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out;
    out.reserve(path.size() + 1 + key.size());
    out.append(path).append(1, '.').append(key);
    return out;
}

// Chains with Join to build nested paths: At("bones", 2) gives "bones[2]", and Join with "parent"
// gives "bones[2].parent".
std::string JsonReader::At(std::string_view path, std::size_t index) {
    std::string out(path);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

// Find also yields null when the parent is no object, so that case is reported as a missing key.
const JsonValue* JsonReader::Field(const JsonValue& object, std::string_view path, std::string_view key) {
    if (const JsonValue* v = object.Find(key)) return v;
    Fail(Join(path, key), wording_.missing);
    return nullptr;
}

// --- one value ---------------------------------------------------------------------------------

bool JsonReader::Bool(const JsonValue& value, Where at, bool& out) {
    // WrongKind records the error and returns false, so `out` is written only after the checks
    // pass.
    if (!value.IsBool()) return WrongKind(value, at, wording_.notBool);
    out = value.AsBool();
    return true;
}

bool JsonReader::Int(const JsonValue& value, Where at, int32_t& out) {
    // Kind comes before range so that each gets its own message: 3000000000 is an integer, but it
    // exceeds 2147483647 and is reported as out of range.
    if (!value.IsInteger()) return WrongKind(value, at, wording_.notInt);
    const auto i = value.ToInt32();
    if (!i) return Fail(at.str(), wording_.intOutOfRange);
    out = *i;
    return true;
}

bool JsonReader::Float(const JsonValue& value, Where at, float& out) {
    if (!value.IsNumber()) return WrongKind(value, at, wording_.notNumber);
    const auto f = value.ToFloat();
    // A number such as 1e39 passes the kind test but lies beyond the largest float.
    if (!f) return Fail(at.str(), wording_.floatOutOfRange);
    out = *f;
    return true;
}

bool JsonReader::String(const JsonValue& value, Where at, std::string& out) {
    if (!value.IsString()) return WrongKind(value, at, wording_.notString);
    out = value.AsString();
    return true;
}

// Returns the address of the caller's own value, so a temporary must not be passed if the result
// is kept.
const JsonValue* JsonReader::Array(const JsonValue& value, Where at) {
    if (value.IsArray()) return &value;
    WrongKind(value, at, wording_.notArray);
    return nullptr;
}

const JsonValue* JsonReader::Object(const JsonValue& value, Where at) {
    if (value.IsObject()) return &value;
    WrongKind(value, at, wording_.notObject);
    return nullptr;
}

bool JsonReader::AsBool(const JsonValue& value, std::string_view path, bool& out) {
    // The empty key makes Where::str() use the path as it stands, with no dot added.
    return Bool(value, {path, {}}, out);
}
bool JsonReader::AsInt(const JsonValue& value, std::string_view path, int32_t& out) {
    return Int(value, {path, {}}, out);
}
bool JsonReader::AsFloat(const JsonValue& value, std::string_view path, float& out) {
    return Float(value, {path, {}}, out);
}
bool JsonReader::AsString(const JsonValue& value, std::string_view path, std::string& out) {
    return String(value, {path, {}}, out);
}
const JsonValue* JsonReader::AsArray(const JsonValue& value, std::string_view path) {
    return Array(value, {path, {}});
}
const JsonValue* JsonReader::AsObject(const JsonValue& value, std::string_view path) {
    return Object(value, {path, {}});
}

// --- required and optional fields ----------------------------------------------------------------

bool JsonReader::ReadBool(const JsonValue& object, std::string_view path, std::string_view key, bool& out) {
    const JsonValue* v = Field(object, path, key);
    // Field has already reported an absent key, so stopping here keeps it to one error per field.
    return v && Bool(*v, {path, key}, out);
}

bool JsonReader::ReadInt(const JsonValue& object, std::string_view path, std::string_view key, int32_t& out) {
    const JsonValue* v = Field(object, path, key);
    return v && Int(*v, {path, key}, out);
}

bool JsonReader::ReadFloat(const JsonValue& object, std::string_view path, std::string_view key, float& out) {
    const JsonValue* v = Field(object, path, key);
    return v && Float(*v, {path, key}, out);
}

bool JsonReader::ReadString(const JsonValue& object, std::string_view path, std::string_view key,
                            std::string& out) {
    const JsonValue* v = Field(object, path, key);
    return v && String(*v, {path, key}, out);
}

const JsonValue* JsonReader::ReadArray(const JsonValue& object, std::string_view path, std::string_view key) {
    const JsonValue* v = Field(object, path, key);
    return v ? Array(*v, {path, key}) : nullptr;
}

const JsonValue* JsonReader::ReadObject(const JsonValue& object, std::string_view path,
                                        std::string_view key) {
    const JsonValue* v = Field(object, path, key);
    return v ? Object(*v, {path, key}) : nullptr;
}

// The Or readers call Find rather than Field, so absence records nothing. True therefore means "no
// fault", not "value was read"; preset `out` before the call.
bool JsonReader::BoolOr(const JsonValue& object, std::string_view path, std::string_view key, bool& out) {
    const JsonValue* v = object.Find(key);
    return !v || Bool(*v, {path, key}, out);
}

bool JsonReader::IntOr(const JsonValue& object, std::string_view path, std::string_view key, int32_t& out) {
    const JsonValue* v = object.Find(key);
    return !v || Int(*v, {path, key}, out);
}

bool JsonReader::FloatOr(const JsonValue& object, std::string_view path, std::string_view key, float& out) {
    const JsonValue* v = object.Find(key);
    return !v || Float(*v, {path, key}, out);
}

bool JsonReader::StringOr(const JsonValue& object, std::string_view path, std::string_view key,
                          std::string& out) {
    const JsonValue* v = object.Find(key);
    return !v || String(*v, {path, key}, out);
}

const JsonValue* JsonReader::ArrayOr(const JsonValue& object, std::string_view path, std::string_view key) {
    const JsonValue* v = object.Find(key);
    // Null covers both absence and a wrong kind; compare errors() before and after to tell them
    // apart.
    return v ? Array(*v, {path, key}) : nullptr;
}

const JsonValue* JsonReader::ObjectOr(const JsonValue& object, std::string_view path, std::string_view key) {
    const JsonValue* v = object.Find(key);
    return v ? Object(*v, {path, key}) : nullptr;
}

void JsonReader::UnknownFields(const JsonValue& object, std::string_view path,
                               std::initializer_list<std::string_view> known,
                               std::span<const std::string_view> alsoKnown) {
    for (const JsonMember& m : object.Members()) {
        // Both lists are searched linearly and compared exactly, so case matters. Warnings do not
        // raise errors_, so an unknown key cannot make failed() true.
        if (std::find(known.begin(), known.end(), m.key) != known.end() ||
            std::find(alsoKnown.begin(), alsoKnown.end(), m.key) != alsoKnown.end())
            continue;
        Warn(Join(path, m.key), wording_.unknownField);
    }
}

// --- shared shapes -------------------------------------------------------------------------------

std::optional<Vec3> JsonReader::ToPoint(const JsonValue& value, std::size_t least, std::size_t most) {
    // The fixed limit of 3 holds even if `most` is larger, because c has three slots.
    if (!value.IsArray() || value.size() < least || value.size() > most || value.size() > 3)
        return std::nullopt;
    // Coordinates left out stay zero: [4, 5] becomes (4, 5, 0).
    float c[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto f = value[i].ToFloat();
        if (!f) return std::nullopt;
        c[i] = *f;
    }
    return Vec3{c[0], c[1], c[2]};
}

std::optional<Color> JsonReader::ToColorBytes(const JsonValue& value) {
    if (!value.IsArray() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Alpha starts opaque and is overwritten only by a fourth element.
    uint8_t c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The range is tested on the wide integer before narrowing; otherwise 256 would wrap to 0.
        const auto n = value[i].ToInt64();
        if (!n || *n < 0 || *n > 255) return std::nullopt;
        c[i] = static_cast<uint8_t>(*n);
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> JsonReader::ToHexColor(std::string_view text) {
    // Length is tested first, so text[0] exists. Short forms such as "#fff" are refused.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t c[4] = {0, 0, 0, 255};
    // i stands on the first digit of each pair, and the odd length keeps i + 1 in range. In
    // "#ff8000", i = 3 reads "80" as 8 * 16 + 0 = 128 and stores it in c[3 / 2], which is c[1].
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// --- problems ------------------------------------------------------------------------------------

void JsonReader::Record(Severity severity, std::string field, std::string message) {
    if (severity == Severity::Error) ++errors_;
    // The current entry is copied, so the problem keeps it after its EntryScope ends.
    problems_.push_back({severity, entry_, std::move(field), std::move(message)});
}

void JsonReader::Add(Problem problem) {
    // Counted here too, since failed() and Message rely on errors_ rather than scanning the list.
    if (problem.severity == Severity::Error) ++errors_;
    problems_.push_back(std::move(problem));
}

bool JsonReader::Fail(std::string_view field, std::string_view what) {
    Record(Severity::Error, std::string(field), std::string(what));
    return false;
}

void JsonReader::Warn(std::string_view field, std::string_view what) {
    Record(Severity::Warning, std::string(field), std::string(what));
}

bool JsonReader::FailFile(std::string_view what) {
    ++errors_;
    // Bypasses Record so that the entry stays empty even inside an EntryScope.
    problems_.push_back({Severity::Error, {}, {}, std::string(what)});
    return false;
}

bool JsonReader::WrongType(const JsonValue& value, std::string_view path, std::string_view expected) {
    // Takes a bare noun phrase instead of a wording phrase: "a list" for a string value gives
    // "should be a list, not a string".
    return Fail(path, "should be " + std::string(expected) + ", not " + std::string(value.KindName()));
}

bool JsonReader::WrongKind(const JsonValue& value, Where at, std::string_view phrase) {
    return Fail(at.str(), Fill(phrase, value.KindName()));
}

std::string JsonReader::Format(const Problem& p) const {
    if (wording_.style == JsonReaderWording::Style::EntryAndField) {
        std::string s = file_;
        // The separator goes in only once there is text before it, so an empty file name leaves no
        // leading colon.
        for (const std::string* part : {&p.entry, &p.field})
            if (!part->empty()) s += (s.empty() ? "" : ": ") + *part;
        return s + (s.empty() ? "" : ": ") + p.message;
    }
    // This style never prints the entry; a problem that has one but no field reads as a fault of
    // the whole file.
    if (p.field.empty()) return file_ + std::string(wording_.fileSeparator) + p.message;
    return file_ + ": field '" + p.field + "' " + p.message;
}

// With a cap of 40 and 42 errors, the text holds 40 formatted errors and then a line counting 2
// more. No errors give an empty string.
std::string JsonReader::Message() const {
    const std::size_t cap = wording_.shownFaults;
    std::string out;
    std::size_t shown = 0;
    for (const Problem& p : problems_) {
        // Warnings are skipped before the cap test, so they do not use up places.
        if (p.severity != Severity::Error) continue;
        if (cap != 0 && shown == cap) break;
        // Tests the count before raising it, so the first error gets no newline in front.
        if (shown++) out += '\n';
        out += Format(p);
    }
    // The comparison also keeps the unsigned subtraction from wrapping.
    if (cap != 0 && errors_ > cap)
        out += "\n" + file_ + ": " + std::to_string(errors_ - cap) + " more faults";
    return out;
}

std::vector<std::string> JsonReader::Warnings() const {
    std::vector<std::string> out;
    for (const Problem& p : problems_)
        if (p.severity == Severity::Warning) out.push_back(Format(p));
    return out;
}

// Nothing is marked as sent, so a second call logs the same warnings again.
void JsonReader::LogWarnings() const {
    for (const Problem& p : problems_)
        if (p.severity == Severity::Warning) Log::Warning(Format(p));
}

}  // namespace engine
