#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/item_id.h"

namespace slowshot {

/// One member of an enumeration as data files spell it.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

/// Reads the fields of one JSON configuration file and collects every fault it meets, each naming
/// the file and the field the way code would ("ConfigData/WeaponConfig.json: field
/// 'weaponGroups[2].weaponDataCollection[0].speed' is missing"). Readers never throw; after a fault
/// they leave the output untouched and reading goes on, so one pass reports all faults.
class ConfigReader {
public:
    using Json = nlohmann::json;

    /// `file` is how the faults name the file: the asset path with its extension.
    explicit ConfigReader(std::string file) : file_(std::move(file)) {}

    /// Parses `text`; records a fault (and returns nothing) unless it is a JSON object.
    std::optional<Json> ParseObject(std::string_view text);

    /// "a.b" from "a" and "b"; "b" from "" and "b".
    static std::string Join(std::string_view path, std::string_view key);
    /// "a[3]".
    static std::string At(std::string_view path, std::size_t index);

    /// The value under `key`, or a "missing" fault and null.
    const Json* Field(const Json& object, std::string_view path, std::string_view key);
    /// Like Field, but a missing key is no fault.
    static const Json* OptionalField(const Json& object, std::string_view key);

    // Each reads the value at `path` into `out`; false (with a fault) when its type is wrong.
    bool AsInt(const Json& value, std::string_view path, int32_t& out);
    bool AsFloat(const Json& value, std::string_view path, float& out);
    bool AsString(const Json& value, std::string_view path, std::string& out);
    bool AsItemID(const Json& value, std::string_view path, ItemID& out);
    /// An array, or a fault and null.
    const Json* AsArray(const Json& value, std::string_view path);
    /// An object, or a fault and null.
    const Json* AsObject(const Json& value, std::string_view path);

    template <class E>
    bool AsEnum(const Json& value, std::string_view path, std::span<const EnumName<E>> names,
                std::string_view typeName, E& out) {
        if (!value.is_string()) return WrongType(value, path, "a " + std::string(typeName) + " name");
        const auto& text = value.get_ref<const std::string&>();
        for (const auto& n : names)
            if (n.name == text) {
                out = n.value;
                return true;
            }
        return Fail(path, "names no " + std::string(typeName) + ": '" + text + "'");
    }

    // Required fields: Field + As*.
    bool ReadInt(const Json& object, std::string_view path, std::string_view key, int32_t& out);
    bool ReadFloat(const Json& object, std::string_view path, std::string_view key, float& out);
    bool ReadString(const Json& object, std::string_view path, std::string_view key, std::string& out);
    bool ReadItemID(const Json& object, std::string_view path, std::string_view key, ItemID& out);
    template <class E>
    bool ReadEnum(const Json& object, std::string_view path, std::string_view key,
                  std::span<const EnumName<E>> names, std::string_view typeName, E& out) {
        const Json* v = Field(object, path, key);
        return v && AsEnum(*v, Join(path, key), names, typeName, out);
    }
    /// The array under `key`, or a fault and null.
    const Json* ReadArray(const Json& object, std::string_view path, std::string_view key);

    /// Fields that have a designed default: when missing or of the wrong type, `out` keeps its
    /// default and a warning line says so. Never a fault.
    void ReadIntOr(const Json& object, std::string_view key, int32_t& out);
    void ReadFloatOr(const Json& object, std::string_view key, float& out);

    /// Records a fault on the field at `path`; returns false so callers can `return r.Fail(...)`.
    bool Fail(std::string_view path, std::string_view what);
    /// Records a fault about the whole file.
    bool FailFile(std::string_view what);

    bool failed() const { return !faults_.empty(); }
    const std::vector<std::string>& faults() const { return faults_; }
    /// Every fault, one per line.
    std::string Message() const;
    const std::string& file() const { return file_; }

private:
    bool WrongType(const Json& value, std::string_view path, std::string_view expected);
    void DefaultUsed(std::string_view key, std::string_view why, std::string_view value);

    std::string file_;
    std::vector<std::string> faults_;
};

/// The JSON kind of a value in words ("a string", "an integer"), for fault messages.
std::string_view JsonKindName(const nlohmann::json& value);

}  // namespace slowshot
