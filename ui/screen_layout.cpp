/*
 * Turns a layout file into a widget tree and its clips. LoadScreenLayout reads and parses the
 * text, then hands the document to ReadScreenLayout, which gathers faults in the shared reader
 * instead of stopping at the first. The loader then judges the reader and the tree together.
 */
#include "ui/screen_layout.h"

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/ui/ui_json.h"

namespace slowshot {

ScreenLayout ReadScreenLayout(engine::JsonReader& reader, const engine::JsonValue& doc,
                              std::initializer_list<std::string_view> otherFields) {
    ScreenLayout out;
    engine::ui::UiJson ui(reader);
    if (const engine::JsonValue* root = reader.Field(doc, "", "root")) {
        out.tree = ui.ReadWidget(*root, "root");
        // Copied only when the tree was built, so a filled root comes with a tree.
        if (out.tree) out.root = *root;
    }
    if (const engine::JsonValue* clips = reader.ObjectOr(doc, "", "clips"))
        out.clips = ui.ReadClips(*clips, "clips");
    const std::vector<std::string_view> others(otherFields);
    reader.UnknownFields(doc, "", {"root", "clips"}, others);
    // A clip that moves a widget the screen does not have would do nothing, silently.
    if (out.tree) ui.CheckClipTargets(*out.tree, out.clips, "clips");
    return out;
}

ScreenLayout LoadScreenLayout(std::string_view path, std::string_view owner, std::string_view consequence) {
    const std::string file = std::string(path) + ".json";
    const std::string who(owner);
    auto text = engine::Assets::ReadText(path, ".json");
    if (!text.ok()) {
        engine::Log::Error(who + ": " + text.error + "; " + std::string(consequence));
        return {};
    }
    engine::JsonReader reader(file);
    auto doc = reader.ParseObject(*text.value);
    ScreenLayout layout = doc ? ReadScreenLayout(reader, *doc) : ScreenLayout{};
    // Logged before the failure check, so warnings appear even for a refused layout.
    reader.LogWarnings();
    // A fault elsewhere, such as in a clip, can leave a tree behind; the whole layout is dropped
    // then too.
    if (reader.failed() || !layout.tree) {
        engine::Log::Error(who + ": " + std::string(consequence) + ": " + reader.Message());
        return {};
    }
    return layout;
}

}  // namespace slowshot
