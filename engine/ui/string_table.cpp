/*
 * Turns a flat JSON object into a key-to-text map, reading on past a bad entry but giving up the
 * whole table if the reader recorded a failure.
 */
#include "engine/ui/string_table.h"

#include "engine/core/json_reader.h"

namespace engine::ui {

LoadResult<StringTable> StringTable::Load(std::string_view path) {
    auto text = Assets::ReadText(path, ".json");
    if (!text.ok()) return LoadResult<StringTable>::Fail(text.error);
    return Parse(*text.value, std::string(path) + ".json");
}

LoadResult<StringTable> StringTable::Parse(std::string_view text, std::string file) {
    JsonReader r(std::move(file));
    auto root = r.ParseObject(text);
    StringTable table;
    if (root) {
        for (const auto& member : root->Members()) {
            std::string value;
            if (r.AsString(member.value, member.key, value)) table.Set(member.key, std::move(value));
        }
    }
    if (r.failed()) return LoadResult<StringTable>::Fail(r.Message());
    return LoadResult<StringTable>::Ok(std::move(table));
}

// The pointer goes into the map and survives later Set calls, which replace the text in place.
const std::string* StringTable::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace engine::ui
