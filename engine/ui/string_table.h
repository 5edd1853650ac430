#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/assets.h"

namespace engine::ui {

/// The interface's texts by key, from one JSON file ({"key": "text", ...}), so a label written
/// with a key shows the same words wherever it appears and a translation is one file.
class StringTable {
public:
    /// Reads `path` (under assets/, no extension); the error names the file and the entry at fault.
    static LoadResult<StringTable> Load(std::string_view path);
    /// Reads JSON text; `file` names it in errors.
    static LoadResult<StringTable> Parse(std::string_view text, std::string file);

    /// The text for `key`, or null when the table has none.
    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string text) {
        texts_[std::move(key)] = std::move(text);
        ++revision_;
    }
    size_t size() const { return texts_.size(); }
    /// Counts the changes, so what shows a text knows when to lay it out again.
    uint64_t revision() const { return revision_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    uint64_t revision_ = 0;
};

}  // namespace engine::ui
