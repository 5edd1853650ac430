#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/json_reader.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/widget.h"

namespace slowshot {

/// A screen as its layout file describes it: the widget tree under "root" and the clips under
/// "clips" (docs/popup-format.md), as the game scene's layout and every popup template hold them.
struct ScreenLayout {
    std::unique_ptr<engine::ui::Widget> tree;  ///< null when "root" is missing or refused
    engine::JsonValue root;                    ///< the tree's description, to build it again
    std::map<std::string, engine::ui::UiClip, std::less<>> clips;
};

/// Reads the layout of `doc` with `reader`, which collects every fault. `otherFields` are the
/// wrapper's own fields (read by the caller); any other unknown field is warned of. A clip that
/// moves a widget the tree does not have is refused.
ScreenLayout ReadScreenLayout(engine::JsonReader& reader, const engine::JsonValue& doc,
                              std::initializer_list<std::string_view> otherFields = {});

/// The layout in asset `path` (without ".json"). A missing file or a refused layout logs one error,
/// "`owner`: ..., `consequence`", and gives a layout without a tree.
ScreenLayout LoadScreenLayout(std::string_view path, std::string_view owner, std::string_view consequence);

}  // namespace slowshot
