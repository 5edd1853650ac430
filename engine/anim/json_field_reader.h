#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Reads fields of one JSON data file and collects every fault, each naming the file and the field
/// ("Skeletons/hero.json: field 'bones[2].parent' names no earlier bone: 'arm'"). Never throws;
/// after a fault the output keeps its old value and reading goes on, so one pass reports them all.
class JsonFieldReader {
public:
    using Json = nlohmann::json;

    /// `file` is how faults name the file: the asset path with its extension.
    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    /// Parses `text`; a fault (and nothing) unless it is a JSON object.
    std::optional<Json> ParseObject(std::string_view text);

    /// "a.b"; "b" when `path` is empty.
    static std::string Join(std::string_view path, std::string_view key);
    /// "a[3]".
    static std::string At(std::string_view path, std::size_t index);

    /// The value under `key`, or a "missing" fault and null.
    const Json* Field(const Json& object, std::string_view path, std::string_view key);
    /// The value under `key`, or null (no fault) when it is absent.
    static const Json* Optional(const Json& object, std::string_view key);

    // Each reads `value` (found at `path`) into `out`; false with a fault when its type is wrong.
    bool AsFloat(const Json& value, std::string_view path, float& out);
    bool AsInt(const Json& value, std::string_view path, int& out);
    bool AsString(const Json& value, std::string_view path, std::string& out);
    /// An array, or a fault and null.
    const Json* AsArray(const Json& value, std::string_view path);
    /// An object, or a fault and null.
    const Json* AsObject(const Json& value, std::string_view path);

    // Optional fields: an absent key leaves `out` at its default; a present one must be well typed.
    bool FloatOr(const Json& object, std::string_view path, std::string_view key, float& out);
    bool StringOr(const Json& object, std::string_view path, std::string_view key, std::string& out);

    /// Records a fault on the field at `path`; returns false so callers can `return Fail(...)`.
    bool Fail(std::string_view path, std::string_view what);
    /// Records a fault about the whole file.
    bool FailFile(std::string_view what);

    bool failed() const { return !faults_.empty(); }
    const std::vector<std::string>& faults() const { return faults_; }
    /// Every fault, one per line (the first 40, then how many more).
    std::string Message() const;

private:
    bool WrongType(const Json& value, std::string_view path, std::string_view expected);

    std::string file_;
    std::vector<std::string> faults_;
};

}  // namespace engine
