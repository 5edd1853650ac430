/*
 * Checks how a popup's JSON becomes a widget tree with animation clips, and what is reported when
 * the JSON is wrong. The Read helper wraps a widget and its clips into one document, runs both
 * through UiJson and keeps the reader, so a test can look at the result and the messages side by
 * side. A wrong value is an error that marks the reader as failed, and for a widget it leaves no
 * tree at all, while an unknown field is just a warning and the tree is still built. Messages name
 * a field by its full path from "root" or "clips", which is what the tables of bad input compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_json.h"

namespace {

using engine::Color;
using engine::JsonReader;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::ScrollList;
using engine::ui::Slider;
using engine::ui::Toggle;
using engine::ui::UiJson;
using engine::ui::Widget;

// Used in messages alone: the tests pass the JSON as text and open no file of this name.
constexpr const char* kFile = "Popups/PopupTest.json";

// Reads {"root": <widget>, "clips": <clips>} as the popup manager would.
struct Read {
    // Does all the work while constructing, so a test reads the members straight away. Clips
    // default to an empty object, which lets the widget tests leave them out.
    explicit Read(std::string_view widget, std::string_view clips = "{}") : reader(kFile) {
        const std::string text =
            "{\"root\": " + std::string(widget) + ", \"clips\": " + std::string(clips) + "}";
        auto doc = reader.ParseObject(text);
        // With no document there is nothing to build: root stays null, clips_ stays empty and the
        // fault is left in the reader.
        if (!doc) return;
        UiJson ui(reader);
        // The second argument is where the field paths in messages begin, so a fault in the first
        // child shows up as root.children[0].
        root = ui.ReadWidget(*doc->Find("root"), "root");
        clips_ = ui.ReadClips(*doc->Find("clips"), "clips");
        // Targets are looked up by name in the finished tree, so this has to come after both
        // reads, and it is skipped when the widget was refused.
        if (root) ui.CheckClipTargets(*root, clips_, "clips");
    }
    // The closing quote is part of the search, so asking for "root.on" does not match a warning
    // about "root.onColor".
    bool HasWarning(const std::string& field) const {
        for (const std::string& w : reader.Warnings())
            if (w.find("field '" + field + "' unknown field") != std::string::npos) return true;
        return false;
    }
    JsonReader reader;
    std::unique_ptr<Widget> root;
    std::map<std::string, engine::ui::UiClip, std::less<>> clips_;
};

// Compares channel by channel, so a failure shows which of the four is off.
void ExpectColor(Color got, Color want) {
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.a, want.a);
}

TEST(UiJsonTest, ABadWidgetIsRefusedNamingItsField) {
    struct Case {
        const char* json;
        const char* field;
        const char* says;
    };
    // Each row gives the JSON, the full path the message must name and a piece of its wording.
    // Indices count from 0: in [{}, {"anchor": "middle"}] the fault is at root.children[1].anchor.
    // The limits differ by field: alpha, value and fillAmount stay within 0 to 1, scale, radius,
    // border and spacing may be 0 but not less, and fontSize and itemExtent must be above 0.
    const Case cases[] = {
        {R"([1, 2])", "root", "should be an object"},
        {R"({"type": "buton"})", "root.type", "is 'buton', not one of panel, image"},
        {R"({"name": 4})", "root.name", "should be a string"},
        {R"({"children": [{}, {"anchor": "middle"}]})", "root.children[1].anchor", "is 'middle', not one of"},
        {R"({"anchor": [0, 0, 1.5, 1]})", "root.anchor", "fractions 0..1"},
        {R"({"anchor": [1, 0, 0, 1]})", "root.anchor", "min <= max"},
        {R"({"anchor": [0, 0, 1]})", "root.anchor", "preset name or [minX, minY, maxX, maxY]"},
        {R"({"anchor": 3})", "root.anchor", "preset name"},
        {R"({"pivot": [0.5]})", "root.pivot", "should be [x, y]"},
        {R"({"size": "big"})", "root.size", "should be [x, y]"},
        {R"({"children": [{"pos": [1, "2"]}]})", "root.children[0].pos", "should be [x, y]"},
        {R"({"alpha": "half"})", "root.alpha", "should be a number"},
        {R"({"alpha": 1.5})", "root.alpha", "between 0 and 1"},
        {R"({"scale": -1})", "root.scale", "0 or more"},
        {R"({"active": 1})", "root.active", "true or false"},
        {R"({"interactable": "no"})", "root.interactable", "true or false"},
        {R"({"type": "image", "color": "#12345"})", "root.color", "#rrggbb"},
        {R"({"type": "image", "color": [300, 0, 0]})", "root.color", "#rrggbb"},
        {R"({"type": "image", "shape": "star"})", "root.shape", "is 'star', not one of rect, ellipse"},
        {R"({"type": "image", "fill": "diagonal"})", "root.fill", "not one of none, horizontal"},
        {R"({"type": "image", "fillOrigin": "middle"})", "root.fillOrigin", "not one of start, end"},
        {R"({"type": "image", "fillAmount": 2})", "root.fillAmount", "between 0 and 1"},
        {R"({"type": "image", "radius": -4})", "root.radius", "0 or more"},
        {R"({"type": "image", "border": -1})", "root.border", "0 or more"},
        {R"({"type": "image", "sprite": 7})", "root.sprite", "should be a string"},
        {R"({"type": "label", "font": "serif"})", "root.font", "not one of body, display"},
        {R"({"type": "label", "align": "justify"})", "root.align", "not one of left, center, right"},
        {R"({"type": "label", "valign": "center"})", "root.valign", "not one of top, middle, bottom"},
        {R"({"type": "label", "fontSize": 0})", "root.fontSize", "more than 0"},
        {R"({"type": "label", "text": 5})", "root.text", "should be a string"},
        {R"({"type": "label", "color": "white"})", "root.color", "#rrggbb"},
        {R"({"type": "label", "outline": "thick"})", "root.outline", "should be an object"},
        {R"({"type": "label", "outline": {"color": "red"}})", "root.outline.color", "#rrggbb"},
        {R"({"type": "label", "outline": {"width": -2}})", "root.outline.width", "0 or more"},
        {R"({"type": "label", "shadow": {"offset": [1]}})", "root.shadow.offset", "should be [x, y]"},
        {R"({"type": "button", "text": "Go", "textColor": "#zzzzzz"})", "root.textColor", "#rrggbb"},
        {R"({"type": "button", "pressedColor": [1, 2]})", "root.pressedColor", "#rrggbb"},
        {R"({"type": "toggle", "on": "yes"})", "root.on", "true or false"},
        {R"({"type": "toggle", "knobColor": 1})", "root.knobColor", "#rrggbb"},
        {R"({"type": "slider", "value": 1.5})", "root.value", "between 0 and 1"},
        {R"({"type": "slider", "fillColor": "#1"})", "root.fillColor", "#rrggbb"},
        {R"({"type": "list", "itemExtent": 0})", "root.itemExtent", "more than 0"},
        {R"({"type": "list", "spacing": -1})", "root.spacing", "0 or more"},
        {R"({"type": "list", "cell": 3})", "root.cell", "should be an object"},
        {R"({"type": "list", "cell": {"type": "label", "fontSize": "big"}})", "root.cell.fontSize",
         "should be a number"},
        {R"({"children": {"type": "label"}})", "root.children", "should be an array"},
        {R"({"children": [3]})", "root.children[0]", "should be an object"},
        {R"({"children": [{"children": [{}, {}, {"type": "label", "wrap": "yes"}]}]})",
         "root.children[0].children[2].wrap", "true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Read r(c.json);
        // One bad field refuses the whole tree, however deep it sits; no half-built root is handed
        // back.
        EXPECT_EQ(r.root, nullptr);
        ASSERT_TRUE(r.reader.failed());
        const std::string message = r.reader.Message();
        // File, path, closing quote and the space after it are matched together, so a message that
        // names just a parent of the field does not pass.
        EXPECT_NE(message.find(std::string(kFile) + ": field '" + c.field + "' "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// Reading goes on after a fault: the root's alpha, the first child's anchor and the second child's
// font each add one error, so a single run shows all three.
TEST(UiJsonTest, EveryFaultOfATreeIsReportedAtOnce) {
    Read r(R"({"alpha": 2, "children": [{"anchor": "nowhere"}, {"type": "label", "font": "x"}]})");
    EXPECT_EQ(r.root, nullptr);
    EXPECT_EQ(r.reader.errors(), 3u);
}

TEST(UiJsonTest, ABadClipIsRefusedNamingItsField) {
    // A valid track, put in front of a faulty one in some rows so that the reported index has to
    // be 1 and not just the first.
    const char* good = R"({"target": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]})";
    struct Case {
        // A std::string and not a pointer, because some rows are joined from pieces and the joined
        // text would be gone once the table is built.
        std::string clips;
        const char* field;
        const char* says;
    };
    // A key is a [time, value] pair, and times must start at 0 or later and not go back. For
    // [[0.5, 1], [0.2, 0]] the message names keys[1], the key that steps back from 0.5 to 0.2, not
    // the one before it.
    const Case cases[] = {
        {R"({"Open": 3})", "clips.Open", "should be an object"},
        {R"({"Open": {}})", "clips.Open.tracks", "is missing"},
        {R"({"Open": {"tracks": {}}})", "clips.Open.tracks", "should be an array"},
        {R"({"Open": {"tracks": [4]}})", "clips.Open.tracks[0]", "should be an object"},
        {R"({"Open": {"tracks": [{"property": "alpha", "keys": [[0, 1]]}]}})", "clips.Open.tracks[0].target",
         "is missing"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "colour", "keys": [[0, 1]]}]}})",
         "clips.Open.tracks[0].property", "is 'colour', not one of x, y, alpha, scale, fill, active"},
        {R"({"Open": {"tracks": [{"target": "Panel", "keys": [[0, 1]]}]}})", "clips.Open.tracks[0].property",
         "is missing"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "x"}]}})", "clips.Open.tracks[0].keys",
         "is missing"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "x", "keys": []}]}})",
         "clips.Open.tracks[0].keys", "at least one key"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "x", "keys": [[0, 1], [0.5]]}]}})",
         "clips.Open.tracks[0].keys[1]", "should be [time, value]"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "x", "keys": [[0.5, 1], [0.2, 0]]}]}})",
         "clips.Open.tracks[0].keys[1]", "never go back"},
        {R"({"Open": {"tracks": [{"target": "Panel", "property": "x", "keys": [[-1, 0]]}]}})",
         "clips.Open.tracks[0].keys[0]", "start at 0 or later"},
        {std::string(R"({"Open": {"tracks": [)") + good + R"(]}, "Close": {"tracks": [)" + good +
             R"(, {"target": "Panel", "property": "y", "keys": [["a", 1]]}]}})",
         "clips.Close.tracks[1].keys[0]", "should be [time, value]"},
        {std::string(R"({"Open": {"tracks": [)") + good +
             R"(, {"target": "Pnael", "property": "y", "keys": [[0, 1]]}]}})",
         "clips.Open.tracks[1].target", "names no widget under the root: 'Pnael'"},
        {R"({"Open": {"tracks": [{"target": "Panel/Nothing", "property": "y", "keys": [[0, 1]]}]}})",
         "clips.Open.tracks[0].target", "names no widget under the root: 'Panel/Nothing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips);
        // The tree holds Panel with Bar inside, so "Panel" resolves while "Pnael" and
        // "Panel/Nothing" are well formed but find no widget. Those two rows are caught by
        // CheckClipTargets, which needs this tree.
        Read r(R"({"children": [{"name": "Panel", "children": [{"name": "Bar"}]}]})", c.clips);
        ASSERT_TRUE(r.reader.failed());
        const std::string message = r.reader.Message();
        EXPECT_NE(message.find(std::string(kFile) + ": field '" + c.field + "' "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// Some of these fields are real ones on the wrong type, such as "on" or "sprite" on a label: a
// field is known or unknown per widget type, not for the format as a whole.
TEST(UiJsonTest, UnknownFieldsWarnAndTheTreeStillBuilds) {
    Read r(
        R"({"type": "label", "text": "x", "colour": "#ffffff", "sprite": "a", "on": true,
               "outline": {"color": "#000000", "thickness": 2},
               "children": [{"type": "button", "on": true, "value": 1, "textColor": "#000000"},
                            {"type": "image", "text": "x", "itemExtent": 3}]})",
        R"({"Open": {"loop": true, "tracks": [{"target": "", "property": "x", "ease": "in", "keys": [[0, 1]]}]}})");
    ASSERT_NE(r.root, nullptr) << r.reader.Message();
    EXPECT_FALSE(r.reader.failed());
    for (const char* field :
         {"root.colour", "root.sprite", "root.on", "root.outline.thickness", "root.children[0].on",
          "root.children[0].value", "root.children[1].text", "root.children[1].itemExtent", "clips.Open.loop",
          "clips.Open.tracks[0].ease"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(r.HasWarning(field));
    }
    // A button's caption takes "textColor", so it is known there.
    EXPECT_FALSE(r.HasWarning("root.children[0].textColor"));
    // Equal to the number of paths listed above, so no valid field was warned about as well.
    EXPECT_EQ(r.reader.Warnings().size(), 10u);
}

// One large tree gives most fields a value and reads them back, so a field that is parsed but
// never stored shows up here. The checks that follow also pin down several defaults for fields the
// JSON leaves out.
TEST(UiJsonTest, AGoodTreeBuildsWithItsTypesAndValues) {
    Read r(R"({
      "name": "PopupPause", "anchor": "stretch",
      "children": [
        {"type": "image", "name": "Dim", "anchor": "stretch", "color": "#00000080", "raycast": true},
        {"type": "image", "name": "Panel", "size": [520, 360], "color": [40, 44, 60], "radius": 24,
         "border": 3, "borderColor": "#FFFFFF",
         "children": [
           {"type": "label", "name": "Title", "anchor": "top-stretch", "size": [0, 80], "pos": [0, 10],
            "text": "PAUSED", "key": "pause.title", "font": "display", "fontSize": 48, "align": "left",
            "valign": "top", "color": "#ffcc00", "wrap": true, "shrink": false,
            "outline": {"color": "#000000", "width": 3}, "shadow": {"color": "#00000080", "offset": [0, 4]}},
           {"type": "button", "name": "BtnResume", "anchor": "bottom", "size": [220, 70], "pos": [0, -20],
            "text": "RESUME", "textColor": "#102030", "pressedColor": "#cccccc", "disabledColor": [10, 20, 30, 40],
            "sprite": "UI/ButtonGreen"},
           {"type": "toggle", "name": "Sound", "on": true, "onColor": "#00ff00", "offColor": "#ff0000",
            "knobColor": "#0000ff", "pos": [-100, 0], "size": [100, 50]},
           {"type": "slider", "name": "Music", "value": 0.25, "size": [200, 30], "fillColor": "#010203",
            "handleColor": "#040506"},
           {"type": "image", "name": "Timer", "shape": "ellipse", "fill": "radial", "fillOrigin": "end",
            "fillAmount": 0.75, "active": false, "alpha": 0.5, "scale": 1.5, "interactable": false}
        ]},
        {"type": "list", "name": "Rows", "anchor": [0, 0, 0.5, 1], "itemExtent": 60, "spacing": 4,
         "cell": {"type": "button", "name": "Row", "text": "row"}}
      ]})");
    ASSERT_NE(r.root, nullptr) << r.reader.Message();
    // No warnings means that each field used here is known for its widget's type.
    EXPECT_TRUE(r.reader.Warnings().empty());
    Widget& root = *r.root;
    EXPECT_EQ(root.name(), "PopupPause");
    // The root gives no "type", which makes it a plain Widget and not an Image.
    EXPECT_EQ(dynamic_cast<Image*>(&root), nullptr);  // a plain panel
    EXPECT_EQ(root.rect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(root.rect.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(root.rect.size, (Vec2{0, 0}));  // stretched sides add nothing unless told
    ASSERT_EQ(root.children().size(), 3u);

    auto* dim = root.FindAs<Image>("Dim");
    ASSERT_NE(dim, nullptr);
    // Eight hex digits carry the alpha last: 80 in hex is 128.
    ExpectColor(dim->color, {0, 0, 0, 128});
    EXPECT_TRUE(dim->raycastTarget);

    auto* panel = root.FindAs<Image>("Panel");
    ASSERT_NE(panel, nullptr);
    // No "anchor" was given for the panel, so it sits at the centre of its parent.
    EXPECT_EQ(panel->rect.anchorMin, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(panel->rect.size, (Vec2{520, 360}));
    // Three numbers leave the colour opaque, with alpha 255.
    ExpectColor(panel->color, {40, 44, 60, 255});
    EXPECT_FLOAT_EQ(panel->cornerRadius, 24);
    EXPECT_FLOAT_EQ(panel->borderWidth, 3);
    ExpectColor(panel->borderColor, {255, 255, 255, 255});
    // An image lets the pointer through unless "raycast" is set, as it is on Dim; the button
    // further down takes the pointer without asking.
    EXPECT_FALSE(panel->raycastTarget);

    auto* title = root.FindAs<Label>("Panel/Title");
    ASSERT_NE(title, nullptr);
    // "top-stretch" spans the parent's width along its top edge. Size adds to that span, so [0,
    // 80] means the full width and a height of 80.
    EXPECT_EQ(title->rect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(title->rect.anchorMax, (Vec2{1, 0}));
    EXPECT_EQ(title->rect.pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(title->rect.size, (Vec2{0, 80}));
    EXPECT_EQ(title->rect.position, (Vec2{0, 10}));
    EXPECT_EQ(title->text(), "PAUSED");
    EXPECT_EQ(title->key(), "pause.title");
    EXPECT_EQ(title->font, engine::Font::Display);
    EXPECT_FLOAT_EQ(title->fontSize, 48);
    EXPECT_EQ(title->align, engine::TextAlign::Left);
    EXPECT_EQ(title->verticalAlign, Label::VerticalAlign::Top);
    // "#ffcc00" reads as 255, 204 and 0, and six digits mean opaque.
    ExpectColor(title->color, {255, 204, 0, 255});
    EXPECT_TRUE(title->wrap);
    EXPECT_FALSE(title->shrinkToFit);
    ExpectColor(title->outlineColor, {0, 0, 0, 255});
    EXPECT_FLOAT_EQ(title->outlineWidth, 3);
    ExpectColor(title->shadowColor, {0, 0, 0, 128});
    EXPECT_EQ(title->shadowOffset, (Vec2{0, 4}));

    auto* resume = root.FindAs<Button>("BtnResume");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->rect.anchorMin, (Vec2{0.5f, 1}));
    EXPECT_EQ(resume->rect.pivot, (Vec2{0.5f, 1}));
    // Y grows downwards and the button hangs from the bottom edge, so -20 lifts it 20 units above
    // that edge.
    EXPECT_EQ(resume->rect.position, (Vec2{0, -20}));
    EXPECT_EQ(resume->sprite, "UI/ButtonGreen");
    EXPECT_TRUE(resume->raycastTarget);
    ExpectColor(resume->pressedColor, {204, 204, 204, 255});
    // In a list of four numbers the last one is the alpha.
    ExpectColor(resume->disabledColor, {10, 20, 30, 40});
    // The one child is the caption, which the "text" field created.
    ASSERT_EQ(resume->children().size(), 1u);
    // The path may begin with the name of the widget the search starts from.
    auto* caption = resume->FindAs<Label>("BtnResume/Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "RESUME");
    // "#102030" is 16, 32 and 48 in decimal.
    ExpectColor(caption->color, {16, 32, 48, 255});
    ExpectColor(resume->color, {255, 255, 255, 255});  // "textColor" is the caption's alone

    auto* sound = root.FindAs<Toggle>("Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isOn());
    // A toggle that loads switched on has its knob at the far end already, with no slide from the
    // off side.
    EXPECT_FLOAT_EQ(sound->knob(), 1.0f);
    ExpectColor(sound->onColor, {0, 255, 0, 255});
    ExpectColor(sound->offColor, {255, 0, 0, 255});
    ExpectColor(sound->knobColor, {0, 0, 255, 255});

    auto* music = root.FindAs<Slider>("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 0.25f);
    ExpectColor(music->fillColor, {1, 2, 3, 255});
    ExpectColor(music->handleColor, {4, 5, 6, 255});

    auto* timer = root.FindAs<Image>("Timer");
    // Timer is loaded inactive and is still found, so a lookup by name does not skip hidden
    // widgets.
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->shape, Image::Shape::Ellipse);
    EXPECT_EQ(timer->fill, Image::Fill::Radial);
    EXPECT_EQ(timer->fillOrigin, Image::FillOrigin::End);
    EXPECT_FLOAT_EQ(timer->fillAmount, 0.75f);
    EXPECT_FALSE(timer->active());
    EXPECT_FLOAT_EQ(timer->alpha, 0.5f);
    EXPECT_FLOAT_EQ(timer->scale, 1.5f);
    EXPECT_FALSE(timer->interactable);

    auto* rows = root.FindAs<ScrollList>("Rows");
    ASSERT_NE(rows, nullptr);
    // Four numbers are minX, minY, maxX and maxY, so this list takes the left half of its parent
    // at full height.
    EXPECT_EQ(rows->rect.anchorMax, (Vec2{0.5f, 1}));
    // Both axes are stretched and no size was given, so nothing is added to the span.
    EXPECT_EQ(rows->rect.size, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rows->itemExtent, 60);
    EXPECT_FLOAT_EQ(rows->spacing, 4);
    // The "cell" object becomes a factory, not a child, so the list can make as many rows as it
    // needs.
    ASSERT_TRUE(rows->makeCell);
    // This runs after the parsed document, a local of Read's constructor, has gone, so the factory
    // has to work without it.
    auto cell = rows->makeCell();
    ASSERT_NE(dynamic_cast<Button*>(cell.get()), nullptr);
    EXPECT_EQ(cell->name(), "Row");
    // The cell's "text" made a caption here too, under the name "Label", so cells are built by the
    // same rules as the widgets in the tree.
    auto* rowCaption = cell->FindAs<Label>("Label");
    ASSERT_NE(rowCaption, nullptr);
    EXPECT_EQ(rowCaption->text(), "row");
}

TEST(UiJsonTest, AButtonGetsACaptionForATextOrAKey) {
    struct Case {
        const char* json;
        bool caption;
        const char* text;
        const char* key;
    };
    // Either field is enough to create the caption, and the one left out reads back as an empty
    // string. With neither, the button gets no child label.
    const Case cases[] = {
        {R"({"type": "button", "text": "GO"})", true, "GO", ""},
        {R"({"type": "button", "key": "menu.go"})", true, "", "menu.go"},
        {R"({"type": "button", "key": "menu.go", "text": "GO"})", true, "GO", "menu.go"},
        {R"({"type": "button"})", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Read r(c.json);
        ASSERT_NE(r.root, nullptr) << r.reader.Message();
        auto* caption = r.root->FindAs<Label>("Label");
        // Asserted in both directions, so a caption that appears without being asked for fails as
        // well.
        ASSERT_EQ(caption != nullptr, c.caption);
        if (!caption) continue;
        EXPECT_EQ(caption->text(), c.text);
        EXPECT_EQ(caption->key(), c.key);
        // A negative size insets the caption from the span it is stretched over: on a 220 x 70
        // button, -16 and -8 would leave 204 x 62 for the text.
        EXPECT_EQ(caption->rect.size, (Vec2{-16, -8}));
    }
}

TEST(UiJsonTest, AnchorPresetsPinAndStretch) {
    struct Case {
        const char* preset;
        Vec2 min, max, pivot, size;
    };
    // No row gives a size, so the last column shows the defaults: 100 on an axis pinned to one
    // point and 0 on a stretched one. The pivot is halfway between the two anchors on each axis.
    // For "right-stretch", x is pinned at 1 and y runs from 0 to 1, which gives the pivot (1, 0.5)
    // and the size (100, 0).
    const Case cases[] = {
        {"top-left", {0, 0}, {0, 0}, {0, 0}, {100, 100}},
        {"top", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {100, 100}},
        {"top-right", {1, 0}, {1, 0}, {1, 0}, {100, 100}},
        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 100}},
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}},
        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}},
        {"bottom-left", {0, 1}, {0, 1}, {0, 1}, {100, 100}},
        {"bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 100}},
        {"bottom-right", {1, 1}, {1, 1}, {1, 1}, {100, 100}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}},
        {"top-stretch", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}},
        {"bottom-stretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}},
        {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}, {100, 0}},
        {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}, {100, 0}},
        {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // The raw piece ends inside an open quote and the last piece closes it, giving for example
        // {"anchor": "top"}.
        Read r(std::string(R"({"anchor": ")") + c.preset + "\"}");
        ASSERT_NE(r.root, nullptr) << r.reader.Message();
        EXPECT_EQ(r.root->rect.anchorMin, c.min);
        EXPECT_EQ(r.root->rect.anchorMax, c.max);
        EXPECT_EQ(r.root->rect.pivot, c.pivot);
        EXPECT_EQ(r.root->rect.size, c.size);
    }
    // The pivot given beside a preset wins over the preset's.
    Read r(R"({"anchor": "top-right", "pivot": [0.5, 0.5]})");
    ASSERT_NE(r.root, nullptr);
    // The preset alone would have given (1, 0), so this shows that the explicit field is not
    // overwritten by it.
    EXPECT_EQ(r.root->rect.pivot, (Vec2{0.5f, 0.5f}));
}

TEST(UiJsonTest, KnownTypes) {
    for (const char* type : {"panel", "image", "label", "button", "toggle", "slider", "list"})
        EXPECT_TRUE(UiJson::IsKnownType(type)) << type;
    // Type names are matched with their letter case. An empty name is not a type either, although
    // leaving "type" out altogether gives a panel.
    EXPECT_FALSE(UiJson::IsKnownType("Button"));
    EXPECT_FALSE(UiJson::IsKnownType(""));
}

}  // namespace
