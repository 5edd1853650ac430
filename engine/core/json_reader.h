#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// The JSON kind of a value in words ("a string", "an integer"), for fault messages.
std::string_view JsonKindName(const nlohmann::json& value);
/// `value` as a 32-bit integer, when it is an integer in that range.
std::optional<int32_t> JsonToInt32(const nlohmann::json& value);
/// `value` as a float, when it is a finite number a float can hold.
std::optional<float> JsonToFloat(const nlohmann::json& value);

/// The few words in which the families of data files word their faults differently. The defaults
/// are the engine's own files' (skeletons, ragdolls, effects).
struct JsonReaderWording {
    /// Between the file and a fault about the whole file: "Hero.json is not valid JSON".
    std::string_view fileSeparator = " ";
    /// After the field, for an integer beyond 32 bits.
    std::string_view intOutOfRange = "is out of range";
    /// After the field, for a number no float holds.
    std::string_view floatOutOfRange = "is out of range";
    /// How many faults Message lists before it only counts the rest; 0 lists them all.
    std::size_t shownFaults = 40;
};

/// Reads the fields of one JSON data file and collects every fault, each naming the file and the
/// field by its path ("Skeletons/hero.json: field 'bones[2].parent' names no earlier bone: 'arm'").
/// Never throws; after a fault the output keeps its old value and reading goes on, so one pass
/// reports them all.
class JsonReader {
public:
    using Json = nlohmann::json;

    /// `file` is how faults name the file: the asset path with its extension.
    explicit JsonReader(std::string file, JsonReaderWording wording = {})
        : file_(std::move(file)), wording_(wording) {}

    /// Parses `text`; a fault (and nothing) unless it is a JSON object.
    std::optional<Json> ParseObject(std::string_view text);

    /// "a.b"; "b" when `path` is empty.
    static std::string Join(std::string_view path, std::string_view key);
    /// "a[3]".
    static std::string At(std::string_view path, std::size_t index);

    /// The value under `key`, or a "missing" fault and null.
    const Json* Field(const Json& object, std::string_view path, std::string_view key);
    /// The value under `key`, or null (no fault) when it is absent or `object` is no object.
    static const Json* Optional(const Json& object, std::string_view key);

    // Each reads `value` (found at `path`) into `out`; false with a fault when its type is wrong.
    bool AsInt(const Json& value, std::string_view path, int32_t& out);
    bool AsFloat(const Json& value, std::string_view path, float& out);
    bool AsString(const Json& value, std::string_view path, std::string& out);
    /// An array, or a fault and null.
    const Json* AsArray(const Json& value, std::string_view path);
    /// An object, or a fault and null.
    const Json* AsObject(const Json& value, std::string_view path);

    // Required fields: Field, then As* at the field's path.
    bool ReadInt(const Json& object, std::string_view path, std::string_view key, int32_t& out);
    bool ReadFloat(const Json& object, std::string_view path, std::string_view key, float& out);
    bool ReadString(const Json& object, std::string_view path, std::string_view key, std::string& out);
    /// The array under `key`, or a fault and null.
    const Json* ReadArray(const Json& object, std::string_view path, std::string_view key);

    // Optional fields: an absent key leaves `out` at its default; a present one must be well typed.
    bool IntOr(const Json& object, std::string_view path, std::string_view key, int32_t& out);
    bool FloatOr(const Json& object, std::string_view path, std::string_view key, float& out);
    bool StringOr(const Json& object, std::string_view path, std::string_view key, std::string& out);

    /// Records a fault on the field at `path`; returns false so callers can `return Fail(...)`.
    bool Fail(std::string_view path, std::string_view what);
    /// Records a fault about the whole file.
    bool FailFile(std::string_view what);

    bool failed() const { return !faults_.empty(); }
    const std::vector<std::string>& faults() const { return faults_; }
    /// Every fault, one per line (past the wording's shownFaults, how many more instead).
    std::string Message() const;
    const std::string& file() const { return file_; }

protected:
    /// "should be `expected`, not <the value's kind>"; false.
    bool WrongType(const Json& value, std::string_view path, std::string_view expected);

private:
    std::string file_;
    JsonReaderWording wording_;
    std::vector<std::string> faults_;
};

}  // namespace engine
