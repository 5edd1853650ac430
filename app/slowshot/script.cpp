/*
 * Turns the text of a --script file into a list of steps, or into one error that names the file
 * and line. LoadScript reads the file and hands its text to ParseScript, which cuts it into lines,
 * drops comments and blanks, reads the frame number and leaves the rest to ParseStep. The helpers
 * work on views into that text, so it must outlive the parsing; what a step keeps is copied.
 * Parsing stops at the first bad line.
 */
#include "app/slowshot/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace slowshot::app {
namespace {

using Kind = ScriptStep::Kind;

/// The line without its comment: a '#' at the start of a word begins one.
std::string_view WithoutComment(std::string_view line) {
    // "click Item#2" keeps its whole name, while "back # leave" is cut after "back ".
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// Stripping '\r' as well lets files with Windows line endings parse the same.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        const size_t start = s.find_first_not_of(" \t\r", i);
        if (start == std::string_view::npos) break;
        size_t end = s.find_first_of(" \t\r", start);
        // The last word has no blank after it, so it runs to the end of the text.
        if (end == std::string_view::npos) end = s.size();
        words.push_back(s.substr(start, end - start));
        i = end;
    }
    return words;
}

// The whole word must be a number that fits the type: "12x" and "+5" are both refused.
template <class T>
bool Number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

/// The rest of the line after its first `skip` words, as written (names and paths may hold spaces).
std::string_view RestAfter(std::string_view line, size_t skip) {
    // With `skip` 2, "5 click Play Button" gives "Play Button". A line that ends within the
    // skipped words gives an empty result, which ParseStep reports as a missing name.
    size_t i = 0;
    for (size_t w = 0; w < skip; ++w) {
        i = line.find_first_not_of(" \t", i);
        i = line.find_first_of(" \t", i);
        if (i == std::string_view::npos) return {};
    }
    return Trim(line.substr(i));
}

/// `text` in single quotes, for messages (appended, not prefixed: GCC 12 warns falsely on a prefix).
std::string Quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '\'';
    q.append(text);
    q += '\'';
    return q;
}

/// Parses one line's step after its frame number; an error text (without file and line) or empty.
std::string ParseStep(std::string_view line, const std::vector<std::string_view>& w, ScriptStep& step) {
    // The caller must pass at least two words; with fewer, w[1] would not exist and the
    // subtraction below would wrap round.
    const std::string_view verb = w[1];
    const size_t args = w.size() - 2;
    auto noArguments = [&](Kind kind) -> std::string {
        step.kind = kind;
        return args == 0 ? std::string() : Quoted(verb) + " takes nothing after it";
    };
    // `first` is how many arguments stand before the position. For "9 hold 5 100 200" it is 1, so
    // x and y are read from w[3] and w[4]. With no position, `step.at` stays empty.
    auto position = [&](size_t first) -> std::string {
        if (args == first) return {};
        float x = 0, y = 0;
        if (args != first + 2) return Quoted(verb) + " takes a position as two numbers, x and y";
        if (!Number(w[2 + first], x) || !Number(w[3 + first], y) || x < 0 || y < 0)
            return Quoted(std::string(w[2 + first]) + " " + std::string(w[3 + first])) +
                   " is not a position in pixels";
        step.at = engine::Vec2{x, y};
        return {};
    };
    if (verb == "tap") {
        step.kind = Kind::Tap;
        return position(0);
    }
    if (verb == "hold") {
        step.kind = Kind::Hold;
        // The count is tested first, so w[2] is not read when nothing follows the verb.
        if (args == 0 || !Number(w[2], step.holdFrames) || step.holdFrames <= 0)
            return "'hold' needs a number of frames (1 or more)" +
                   (args == 0 ? std::string() : ", not '" + std::string(w[2]) + "'");
        return position(1);
    }
    if (verb == "key") {
        // `holdFrames` keeps its default of 1, which puts the release on the next frame.
        step.kind = Kind::TapKey;
        if (args != 1 || w[2] != "space") return "'key' knows one key: space";
        return {};
    }
    if (verb == "back") return noArguments(Kind::Back);
    if (verb == "video") return noArguments(Kind::Video);
    if (verb == "quit") return noArguments(Kind::Quit);
    if (verb == "focus") {
        // The comma sets the kind and then returns an empty string, which means success.
        if (args == 1 && w[2] == "lost") return step.kind = Kind::FocusLost, std::string();
        if (args == 1 && w[2] == "gained") return step.kind = Kind::FocusGained, std::string();
        return "'focus' needs lost or gained";
    }
    if (verb == "resize") {
        step.kind = Kind::Resize;
        if (args != 2 || !Number(w[2], step.width) || !Number(w[3], step.height) || step.width < 1 ||
            step.height < 1 || step.width > 8192 || step.height > 8192)
            return "'resize' needs a width and a height in pixels (1..8192)";
        return {};
    }
    if (verb == "click" || verb == "screenshot" || verb == "popup") {
        step.kind = verb == "click" ? Kind::Click : verb == "popup" ? Kind::Popup : Kind::Screenshot;
        // Taken from the line and not from the split words, so blanks inside a name or path
        // survive.
        step.text = std::string(RestAfter(line, 2));
        if (step.text.empty())
            return verb == "click"   ? "'click' needs a widget's name"
                   : verb == "popup" ? "'popup' needs a popup's name"
                                     : "'screenshot' needs a file to write";
        return {};
    }
    return "unknown step '" + std::string(verb) +
           "' (known: tap, hold, key, back, click, popup, video, focus, resize, screenshot, quit)";
}

}  // namespace

int64_t Script::lastFrame() const {
    int64_t last = 0;
    for (const ScriptStep& s : steps) {
        const bool released = s.kind == Kind::Tap || s.kind == Kind::Hold || s.kind == Kind::TapKey;
        // A tap on frame 10 ends on 11 and a hold of 30 from there on 40. The maximum is needed
        // because steps stay in file order, which need not be frame order.
        last = std::max(last, s.frame + (released ? s.holdFrames : 0));
    }
    return last;
}

bool Script::hasScreenshots() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const ScriptStep& s) { return s.kind == Kind::Screenshot; });
}

ScriptParseResult ParseScript(std::string_view text, const std::string& file) {
    ScriptParseResult r;
    r.script.file = file;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a newline `end` is npos: `raw` has taken all the remaining text, and emptying
        // `text` ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so messages match the line numbers in an editor.
        ++lineNumber;
        const std::string_view line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        const std::vector<std::string_view> words = Words(line);
        auto fail = [&](const std::string& what) {
            r.error = file + ":" + std::to_string(lineNumber) + ": " + what;
            // A failed parse hands back no steps, so half a script cannot be played.
            r.script.steps.clear();
            return r;
        };
        ScriptStep step;
        step.line = lineNumber;
        if (!Number(words[0], step.frame) || step.frame <= 0)
            return fail(Quoted(words[0]) + " is not a frame number (1 or more)");
        // Guards ParseStep, which reads the second word unchecked.
        if (words.size() < 2) return fail("frame " + std::string(words[0]) + " has no step");
        if (std::string what = ParseStep(line, words, step); !what.empty()) return fail(what);
        r.script.steps.push_back(std::move(step));
    }
    return r;
}

ScriptParseResult LoadScript(const std::filesystem::path& path) {
    // Binary mode leaves line endings as they are; Trim removes the '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult r;
        r.error = path.string() + ": cannot read the script";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path.string());
}

std::string_view ScriptUsage() {
    return "--script FILE: one step a line, '#' starts a comment; frames count from 1:\n"
           "    FRAME tap [X Y]          press and release (next frame) at pixels X Y; default:\n"
           "                             the middle of the screen\n"
           "    FRAME hold N [X Y]       press, and release N frames later\n"
           "    FRAME key space          the tap key, released the next frame\n"
           "    FRAME back               the back key (Escape)\n"
           "    FRAME click NAME         click the interface's widget named NAME\n"
           "    FRAME popup NAME         open the popup NAME (PopupSetting...), for screenshots\n"
           "    FRAME video              ask for a rewarded video; the answer is logged (--verbose)\n"
           "    FRAME focus lost|gained  the window loses or gets back the focus\n"
           "    FRAME resize W H         the window becomes W x H pixels\n"
           "    FRAME screenshot FILE    write that frame as PNG\n"
           "    FRAME quit               end the run after that frame\n"
           "  A headless script run without --frames ends after its last step. A bad script\n"
           "  exits with 2; a click or screenshot that could not be done, with 3 at the end.\n";
}

}  // namespace slowshot::app
