#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace slowshot::app {

/// One line of a --script file: what happens at which frame.
struct ScriptStep {
    enum class Kind {
        Tap,
        Hold,
        TapKey,
        Back,
        Click,
        Popup,
        Video,
        FocusLost,
        FocusGained,
        Resize,
        Screenshot,
        Quit
    };
    int line = 0;       ///< 1-based line in the file, for messages
    int64_t frame = 0;  ///< Time::frameCount() of the frame it happens in (the first frame is 1)
    Kind kind = Kind::Tap;
    std::optional<engine::Vec2> at;  ///< tap and hold: screen pixels; none: the middle of the screen
    int64_t holdFrames = 1;          ///< tap and hold: frames until the release
    int width = 0, height = 0;       ///< resize
    std::string text;  ///< click: the widget's name; popup: its PopupID name; screenshot: the PNG's path
};

/// A parsed --script file.
struct Script {
    std::string file;  ///< as given, for messages
    std::vector<ScriptStep> steps;

    /// The last frame any step acts in (a hold's release included); 0 for an empty script.
    int64_t lastFrame() const;
    bool hasScreenshots() const;
};

struct ScriptParseResult {
    Script script;
    std::string error;  ///< "FILE:LINE: what is wrong"; empty when every line was understood
};

/// Reads a script: one step a line, `<frame> <step> [arguments]`; `#` starts a comment; blank lines
/// are skipped. `file` names the text in messages.
ScriptParseResult ParseScript(std::string_view text, const std::string& file);
/// Reads and parses the file at `path`; an unreadable file is an error naming it.
ScriptParseResult LoadScript(const std::filesystem::path& path);

/// The script format, for the usage text.
std::string_view ScriptUsage();

}  // namespace slowshot::app
