/*
 * Checks the script parser by handing it text and comparing the steps or the error that come back.
 * Accepted lines are run one at a time through a table of expected fields, and refused lines
 * through a table of exact messages. Longer scripts then show how line numbers, step order and the
 * last frame are worked out over several lines. A result carries either steps with an empty error,
 * or an error with no steps, so the tests look at the error before they touch a step.
 */
#include "app/slowshot/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace {

using slowshot::app::ParseScript;
using slowshot::app::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptParse, GoodLines) {
    struct Case {
        const char* line;
        int64_t frame;
        Kind kind;
        // Empty when the line gives no coordinates, which keeps "no position" apart from a real
        // position of 0,0.
        std::optional<engine::Vec2> at;
        // Stays 1 for every kind except hold, the one step that takes a number of frames.
        int64_t holdFrames;
        int width, height;
        const char* text;
    };
    // The two screenshot rows pin down where a comment begins: the '#' inside "out/frame#6.png"
    // belongs to the path, while the one after a space in "a b.png # two words" ends the text and
    // the blank before it is dropped. Names may hold spaces, as "Play Button" does.
    const Case cases[] = {
        {"10 tap", 10, Kind::Tap, std::nullopt, 1, 0, 0, ""},
        {"10 tap 12 34.5", 10, Kind::Tap, engine::Vec2{12, 34.5f}, 1, 0, 0, ""},
        {"  7\thold 30   # a long press", 7, Kind::Hold, std::nullopt, 30, 0, 0, ""},
        {"7 hold 3 100 200", 7, Kind::Hold, engine::Vec2{100, 200}, 3, 0, 0, ""},
        {"1 key space", 1, Kind::TapKey, std::nullopt, 1, 0, 0, ""},
        {"2 back", 2, Kind::Back, std::nullopt, 1, 0, 0, ""},
        {"3 click Play Button", 3, Kind::Click, std::nullopt, 1, 0, 0, "Play Button"},
        {"4 popup PopupSetting", 4, Kind::Popup, std::nullopt, 1, 0, 0, "PopupSetting"},
        {"4 video", 4, Kind::Video, std::nullopt, 1, 0, 0, ""},
        {"4 focus lost", 4, Kind::FocusLost, std::nullopt, 1, 0, 0, ""},
        {"4 focus gained", 4, Kind::FocusGained, std::nullopt, 1, 0, 0, ""},
        {"5 resize 540 960", 5, Kind::Resize, std::nullopt, 1, 540, 960, ""},
        {"6 screenshot out/frame#6.png", 6, Kind::Screenshot, std::nullopt, 1, 0, 0, "out/frame#6.png"},
        {"6 screenshot a b.png # two words", 6, Kind::Screenshot, std::nullopt, 1, 0, 0, "a b.png"},
        {"9 quit", 9, Kind::Quit, std::nullopt, 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = ParseScript(c.line, "t.script");
        // These two stop the test on failure, because steps[0] below does not exist when the line
        // was refused.
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.script.steps.size(), 1u);
        const ScriptStep& s = r.script.steps[0];
        EXPECT_EQ(s.line, 1);
        EXPECT_EQ(s.frame, c.frame);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.at, c.at);
        EXPECT_EQ(s.holdFrames, c.holdFrames);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.text, c.text);
    }
}

TEST(ScriptParse, BadLinesNameFileLineAndFault) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Messages are compared in full, so rewording one in the parser means changing it here. "12
    // click # nothing" gets the same message as a bare "12 click": the comment is gone before the
    // name is looked for.
    const Case cases[] = {
        {"tap", "'tap' is not a frame number (1 or more)"},
        {"0 tap", "'0' is not a frame number (1 or more)"},
        {"-3 tap", "'-3' is not a frame number (1 or more)"},
        {"12", "frame 12 has no step"},
        {"12 jump",
         "unknown step 'jump' (known: tap, hold, key, back, click, popup, video, focus, resize, screenshot, "
         "quit)"},
        {"12 tap 40", "'tap' takes a position as two numbers, x and y"},
        {"12 tap 40 50 60", "'tap' takes a position as two numbers, x and y"},
        {"12 tap -1 50", "'-1 50' is not a position in pixels"},
        {"12 tap left top", "'left top' is not a position in pixels"},
        {"12 hold", "'hold' needs a number of frames (1 or more)"},
        {"12 hold 0", "'hold' needs a number of frames (1 or more), not '0'"},
        {"12 hold long", "'hold' needs a number of frames (1 or more), not 'long'"},
        {"12 key enter", "'key' knows one key: space"},
        {"12 key", "'key' knows one key: space"},
        {"12 back now", "'back' takes nothing after it"},
        {"12 quit 3", "'quit' takes nothing after it"},
        {"12 video now", "'video' takes nothing after it"},
        {"12 focus", "'focus' needs lost or gained"},
        {"12 focus away", "'focus' needs lost or gained"},
        {"12 resize 640", "'resize' needs a width and a height in pixels (1..8192)"},
        {"12 resize 0 480", "'resize' needs a width and a height in pixels (1..8192)"},
        {"12 resize 9000 480", "'resize' needs a width and a height in pixels (1..8192)"},
        {"12 click", "'click' needs a widget's name"},
        {"12 popup", "'popup' needs a popup's name"},
        {"12 click # nothing", "'click' needs a widget's name"},
        {"12 screenshot", "'screenshot' needs a file to write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The faulty line is the third: the message counts comments and blank lines too.
        const std::string text = "# a script\n\n" + std::string(c.line) + "\n1 tap\n";
        const auto r = ParseScript(text, "dir/t.script");
        EXPECT_EQ(r.error, std::string("dir/t.script:3: ") + c.error);
        // The good "1 tap" after the faulty line must not survive: one fault empties the whole
        // script, so a caller cannot run half of it.
        EXPECT_TRUE(r.script.steps.empty());
    }
}

// The text mixes both line endings, has a line of blanks only, and ends without a newline, and
// none of this may shift the numbering or lose the last step.
TEST(ScriptParse, WholeScriptKeepsOrderAndKnowsItsEnd) {
    const auto r = ParseScript(
        "# start, pause, look\r\n"
        "300 hold 50\r\n"
        "\r\n"
        "  \t\r\n"
        "20 key space\n"
        "320 screenshot a.png",
        "s");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.script.steps.size(), 3u);
    EXPECT_EQ(r.script.steps[0].line, 2);
    EXPECT_EQ(r.script.steps[1].line, 5);
    EXPECT_EQ(r.script.steps[2].line, 6);
    EXPECT_EQ(r.script.steps[2].text, "a.png");
    // 300 + 50 = 350, later than the screenshot at 320, so neither the last step nor the highest
    // starting frame is enough to find the end.
    EXPECT_EQ(r.script.lastFrame(), 350);  // the hold's release
    EXPECT_TRUE(r.script.hasScreenshots());
    EXPECT_FALSE(ParseScript("1 tap\n", "s").script.hasScreenshots());
    // 0 can stand for "no steps" because frame numbers start at 1.
    EXPECT_EQ(ParseScript("# nothing\n", "s").script.lastFrame(), 0);
}

// The message has the path but no line number, as no line was ever read.
TEST(ScriptParse, AnUnreadableFileIsNamed) {
    const auto r = slowshot::app::LoadScript("/nonexistent/run.script");
    EXPECT_EQ(r.error, "/nonexistent/run.script: cannot read the script");
}

}  // namespace
