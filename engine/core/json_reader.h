#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace engine {

/// The few words in which the families of data files word their faults differently. The defaults
/// are the engine's own files' (skeletons, ragdolls, effects). In the phrases for a value of the
/// wrong kind, "{}" stands for the kind the value is ("a string").
struct JsonReaderWording {
    /// How a problem names where it is.
    enum class Style {
        /// "Skeletons/hero.json: field 'bones[2].parent' names no earlier bone: 'arm'"; a problem
        /// about the whole file: "Skeletons/hero.json is not valid JSON" (with fileSeparator).
        QuotedField,
        /// Map files: "Maps/X/Map_1.json: segments[1] 'Path_2': points: must be a list", the entry
        /// (JsonReader::EntryScope) and the field each left out when empty.
        EntryAndField,
    };
    Style style = Style::QuotedField;
    /// Between the file and a fault about the whole file: "Hero.json is not valid JSON".
    std::string_view fileSeparator = " ";
    std::string_view notJson = "is not valid JSON";
    std::string_view rootNotObject = "should hold a JSON object, not {}";
    std::string_view missing = "is missing";
    std::string_view notBool = "should be true or false";
    std::string_view notInt = "should be an integer, not {}";
    std::string_view notNumber = "should be a number, not {}";
    std::string_view notString = "should be a string, not {}";
    std::string_view notArray = "should be an array, not {}";
    std::string_view notObject = "should be an object, not {}";
    /// After the field, for an integer beyond 32 bits.
    std::string_view intOutOfRange = "is out of range";
    /// After the field, for a number no float holds.
    std::string_view floatOutOfRange = "is out of range";
    /// A member that UnknownFields does not know (a warning).
    std::string_view unknownField = "unknown field, ignored";
    /// How many errors Message lists before it only counts the rest; 0 lists them all.
    std::size_t shownFaults = 40;
};

/// Reads the fields of one JSON data file and collects every problem, each naming the file and the
/// field by its path ("Skeletons/hero.json: field 'bones[2].parent' names no earlier bone: 'arm'").
/// Errors refuse the file (failed()); warnings are reported and the load goes on. Never throws;
/// after an error the output keeps its old value and reading goes on, so one pass reports them all.
///
/// Fields are named by `path` (where the object stands: "weaponGroups[2]"; empty at the top) and
/// `key`; the field's path is "path.key", built only when there is something to report.
class JsonReader {
public:
    enum class Severity { Error, Warning };
    struct Problem {
        Severity severity = Severity::Error;
        /// The entry the field belongs to (the EntryAndField style only); may be empty.
        std::string entry;
        /// The field's path; empty for a problem of the whole entry or file.
        std::string field;
        std::string message;
    };

    /// `file` is how problems name the file: the asset path with its extension.
    explicit JsonReader(std::string file, JsonReaderWording wording = {})
        : file_(std::move(file)), wording_(wording) {}

    /// Parses `text`; an error (and nothing) unless it is a JSON object.
    std::optional<JsonValue> ParseObject(std::string_view text);
    /// Where the last ParseObject found the text not to be JSON.
    const std::optional<JsonParseError>& parseError() const { return parseError_; }

    /// "a.b"; "b" when `path` is empty.
    static std::string Join(std::string_view path, std::string_view key);
    /// "a[3]".
    static std::string At(std::string_view path, std::size_t index);

    /// The value under `key`, or a "missing" error and null.
    const JsonValue* Field(const JsonValue& object, std::string_view path, std::string_view key);
    /// The value under `key`, or null (no problem) when it is absent or `object` is no object.
    static const JsonValue* Optional(const JsonValue& object, std::string_view key) {
        return object.Find(key);
    }

    // Each reads `value` (found at `path`) into `out`; false with an error when its kind or range
    // is wrong.
    bool AsBool(const JsonValue& value, std::string_view path, bool& out);
    bool AsInt(const JsonValue& value, std::string_view path, int32_t& out);
    bool AsFloat(const JsonValue& value, std::string_view path, float& out);
    bool AsString(const JsonValue& value, std::string_view path, std::string& out);
    /// An array, or an error and null.
    const JsonValue* AsArray(const JsonValue& value, std::string_view path);
    /// An object, or an error and null.
    const JsonValue* AsObject(const JsonValue& value, std::string_view path);

    // Required fields: Field, then As* at the field's path.
    bool ReadBool(const JsonValue& object, std::string_view path, std::string_view key, bool& out);
    bool ReadInt(const JsonValue& object, std::string_view path, std::string_view key, int32_t& out);
    bool ReadFloat(const JsonValue& object, std::string_view path, std::string_view key, float& out);
    bool ReadString(const JsonValue& object, std::string_view path, std::string_view key, std::string& out);
    /// The array under `key`, or an error and null.
    const JsonValue* ReadArray(const JsonValue& object, std::string_view path, std::string_view key);
    /// The object under `key`, or an error and null.
    const JsonValue* ReadObject(const JsonValue& object, std::string_view path, std::string_view key);

    // Optional fields: an absent key leaves `out` at its default (true); a present one must be well
    // typed.
    bool BoolOr(const JsonValue& object, std::string_view path, std::string_view key, bool& out);
    bool IntOr(const JsonValue& object, std::string_view path, std::string_view key, int32_t& out);
    bool FloatOr(const JsonValue& object, std::string_view path, std::string_view key, float& out);
    bool StringOr(const JsonValue& object, std::string_view path, std::string_view key, std::string& out);
    /// The array under `key`; null when absent (no problem) or of another kind (an error).
    const JsonValue* ArrayOr(const JsonValue& object, std::string_view path, std::string_view key);
    /// The object under `key`; null when absent (no problem) or of another kind (an error).
    const JsonValue* ObjectOr(const JsonValue& object, std::string_view path, std::string_view key);

    /// Warns of every member of `object` (at `path`) whose key is neither in `known` nor in
    /// `alsoKnown`, in the members' order.
    void UnknownFields(const JsonValue& object, std::string_view path,
                       std::initializer_list<std::string_view> known,
                       std::span<const std::string_view> alsoKnown = {});

    // Shapes of value that several families share; they report nothing themselves.
    /// An array of `least` to `most` numbers, each one a float holds as a finite value (x, y[, z]).
    static std::optional<Vec3> ToPoint(const JsonValue& value, std::size_t least = 2, std::size_t most = 2);
    /// [r, g, b] or [r, g, b, a] of integers 0 to 255; alpha 255 when left out.
    static std::optional<Color> ToColorBytes(const JsonValue& value);
    /// "#rrggbb" or "#rrggbbaa" (either case); alpha 255 when left out.
    static std::optional<Color> ToHexColor(std::string_view text);

    /// Records an error on the field at `field`; returns false so callers can `return Fail(...)`.
    bool Fail(std::string_view field, std::string_view what);
    /// Records a warning on the field at `field`.
    void Warn(std::string_view field, std::string_view what);
    /// Records an error about the whole file.
    bool FailFile(std::string_view what);
    /// Records `problem` as it is (its entry is not filled in).
    void Add(Problem problem);

    /// While it lives, problems belong to the entry `label` ("segments[1] 'Path_2'"; the
    /// EntryAndField style names it); the entry before comes back after.
    class EntryScope {
    public:
        EntryScope(JsonReader& r, std::string label) : r_(r), previous_(std::move(r.entry_)) {
            r.entry_ = std::move(label);
        }
        ~EntryScope() { r_.entry_ = std::move(previous_); }
        EntryScope(const EntryScope&) = delete;
        EntryScope& operator=(const EntryScope&) = delete;

    private:
        JsonReader& r_;
        std::string previous_;
    };
    const std::string& entry() const { return entry_; }

    /// Whether any error was recorded (warnings do not count).
    bool failed() const { return errors_ > 0; }
    /// How many errors were recorded so far (compare before and after to see whether a part failed).
    std::size_t errors() const { return errors_; }
    /// Every problem, errors and warnings, in the order met.
    const std::vector<Problem>& problems() const { return problems_; }
    /// One problem in the wording's style, file first.
    std::string Format(const Problem& problem) const;
    /// Every error, one per line (past the wording's shownFaults, how many more instead).
    std::string Message() const;
    /// Every warning, formatted, in the order met.
    std::vector<std::string> Warnings() const;
    /// Sends every warning to the log.
    void LogWarnings() const;
    const std::string& file() const { return file_; }
    const JsonReaderWording& wording() const { return wording_; }

protected:
    /// "should be `expected`, not <the value's kind>"; false.
    bool WrongType(const JsonValue& value, std::string_view path, std::string_view expected);

private:
    /// Where a field is: the path of its object and its key (empty when `path` is the field's).
    struct Where {
        std::string_view path;
        std::string_view key;
        std::string str() const { return key.empty() ? std::string(path) : Join(path, key); }
    };
    bool Bool(const JsonValue& value, Where at, bool& out);
    bool Int(const JsonValue& value, Where at, int32_t& out);
    bool Float(const JsonValue& value, Where at, float& out);
    bool String(const JsonValue& value, Where at, std::string& out);
    const JsonValue* Array(const JsonValue& value, Where at);
    const JsonValue* Object(const JsonValue& value, Where at);
    /// The wording's phrase for a value of the wrong kind, "{}" replaced by the value's kind; false.
    bool WrongKind(const JsonValue& value, Where at, std::string_view phrase);
    void Record(Severity severity, std::string field, std::string message);

    std::string file_;
    JsonReaderWording wording_;
    std::string entry_;
    std::vector<Problem> problems_;
    std::size_t errors_ = 0;
    std::optional<JsonParseError> parseError_;
};

}  // namespace engine
