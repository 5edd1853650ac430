#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/json_reader.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Builds widget trees and clips from JSON (the format is in docs/popup-format.md). Every fault is
/// reported with the file and the field ("Popups/PopupPause.json: field 'root.children[1].anchor'
/// ..."); a tree with faults is not built.
class UiJson {
public:
    explicit UiJson(JsonReader& reader) : r_(reader) {}

    /// The widget described at `path`, with its children; null after an error.
    std::unique_ptr<Widget> ReadWidget(const JsonValue& value, std::string_view path);
    /// The clips of an object {"Open": {...}, ...} at `path`.
    std::map<std::string, UiClip, std::less<>> ReadClips(const JsonValue& value, std::string_view path);

    /// Refuses every track of `clips` (read at `path`) whose target names no widget under `root`;
    /// true when all are found.
    bool CheckClipTargets(const Widget& root, const std::map<std::string, UiClip, std::less<>>& clips,
                          std::string_view path);

    /// The widget kinds a file may name in "type".
    static bool IsKnownType(std::string_view type);

private:
    bool ReadRect(const JsonValue& value, std::string_view path, Widget& widget);
    bool ReadLook(const JsonValue& value, std::string_view path, Widget& widget);
    bool ReadColor(const JsonValue& value, std::string_view path, std::string_view key, Color& out);
    bool ReadPoint(const JsonValue& value, std::string_view path, std::string_view key, Vec2& out);

    JsonReader& r_;
};

}  // namespace engine::ui
