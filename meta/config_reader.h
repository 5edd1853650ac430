#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/item_id.h"
#include "engine/core/assets.h"
#include "engine/core/json_reader.h"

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
/// It is the engine's reader in the configuration files' wording, with the game's own kinds of
/// field: ItemIDs, enumerations, and fields that fall back to a designed default.
class ConfigReader : public engine::JsonReader {
public:
    using Json = engine::JsonValue;

    /// `file` is how the faults name the file: the asset path with its extension.
    explicit ConfigReader(std::string file);

    /// Reads one whole file: parses `text` as a JSON object, lets `read(reader, root, out)` fill a
    /// fresh T, and returns it, or every fault met (one per line) when there was any. Warnings
    /// (designed defaults used) go to the log either way.
    template <class T, class Read>
    static engine::LoadResult<T> ParseFile(std::string_view text, std::string_view file, Read&& read) {
        ConfigReader r{std::string(file)};
        auto root = r.ParseObject(text);
        if (!root) return engine::LoadResult<T>::Fail(r.Message());
        T out{};
        read(r, static_cast<const Json&>(*root), out);
        r.LogWarnings();
        if (r.failed()) return engine::LoadResult<T>::Fail(r.Message());
        return engine::LoadResult<T>::Ok(std::move(out));
    }

    bool AsItemID(const Json& value, std::string_view path, ItemID& out);
    template <class E>
    bool AsEnum(const Json& value, std::string_view path, std::span<const EnumName<E>> names,
                std::string_view typeName, E& out) {
        if (!value.IsString()) return WrongType(value, path, "a " + std::string(typeName) + " name");
        const std::string& text = value.AsString();
        for (const auto& n : names)
            if (n.name == text) {
                out = n.value;
                return true;
            }
        return Fail(path, "names no " + std::string(typeName) + ": '" + text + "'");
    }

    // Required fields: Field + As*.
    bool ReadItemID(const Json& object, std::string_view path, std::string_view key, ItemID& out);
    template <class E>
    bool ReadEnum(const Json& object, std::string_view path, std::string_view key,
                  std::span<const EnumName<E>> names, std::string_view typeName, E& out) {
        const Json* v = Field(object, path, key);
        return v && AsEnum(*v, Join(path, key), names, typeName, out);
    }

    /// Fields that have a designed default: when missing or of the wrong type, `out` keeps its
    /// default and a warning says so. Never an error.
    void ReadIntOr(const Json& object, std::string_view key, int32_t& out);
    void ReadFloatOr(const Json& object, std::string_view key, float& out);

private:
    void DefaultUsed(std::string_view key, std::string_view why, std::string_view value);
};

}  // namespace slowshot
