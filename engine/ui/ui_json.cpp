/*
 * Builds widget trees and animation clips from parsed JSON. ReadWidget makes the object for a
 * type, lets ReadRect place it and ReadLook fill in what its class offers, checks for unknown
 * fields, then recurses into the children. Problems go to the shared reader r_ and reading carries
 * on, so success is judged by comparing the error count before and after. Clips are read apart
 * from the widgets, and CheckClipTargets then ties the two together by name.
 */
#include "engine/ui/ui_json.h"

#include <array>
#include <span>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vec2 min, max, pivot;
};

// Fractions of the parent with y growing downwards, so "bottom" has y = 1. An axis where min and
// max differ stretches with the parent. The array size is written out: when adding a preset raise
// it too, as a size larger than the list would leave entries with an empty name.
constexpr std::array<AnchorPreset, 15> kAnchors{{
    {"top-left", {0, 0}, {0, 0}, {0, 0}},
    {"top", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"top-right", {1, 0}, {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 1}, {0, 1}, {0, 1}},
    {"bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom-right", {1, 1}, {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"bottom-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
}};

// Keep this in step with the chain of types in ReadWidget: the list feeds IsKnownType and the
// error text, but it creates nothing by itself.
constexpr std::string_view kTypes[] = {"panel", "image", "label", "button", "toggle", "slider", "list"};

// Fields accepted on every type. These lists only tell ReadWidget which names to let through; the
// reading is done elsewhere, so a new field needs both its reader and an entry here.
constexpr std::string_view kRectFields[] = {"type",   "name",         "anchor",  "pivot",
                                            "size",   "pos",          "scale",   "alpha",
                                            "active", "interactable", "raycast", "children"};
constexpr std::string_view kImageFields[] = {"color",  "shape", "radius",     "border",    "borderColor",
                                             "sprite", "fill",  "fillOrigin", "fillAmount"};
// Accepted on buttons as well as labels, because a button's caption is read from the button's own
// object.
constexpr std::string_view kLabelFields[] = {"text",   "key",  "fontSize", "font",    "align",
                                             "valign", "wrap", "shrink",   "outline", "shadow"};
constexpr std::string_view kButtonFields[] = {"pressedColor", "disabledColor", "textColor"};
constexpr std::string_view kToggleFields[] = {"on", "onColor", "offColor", "knobColor"};
constexpr std::string_view kSliderFields[] = {"value", "fillColor", "handleColor"};
constexpr std::string_view kListFields[] = {"itemExtent", "spacing", "cell"};

/// What a number field may hold.
enum class Range { Fraction, NotNegative, Positive };

/// An optional number within `range`; out of it, an error naming the field.
bool FloatIn(JsonReader& r, const JsonValue& object, std::string_view path, std::string_view key, Range range,
             float& out) {
    const JsonValue* v = JsonReader::Optional(object, key);
    // A missing field counts as success and leaves the caller's default in `out`. That is why
    // callers can pass a widget's member directly.
    if (!v) return true;
    const std::string at = JsonReader::Join(path, key);
    float f = out;
    if (!r.AsFloat(*v, at, f)) return false;
    switch (range) {
        case Range::Fraction:
            if (f < 0.0f || f > 1.0f) return r.Fail(at, "should be between 0 and 1");
            break;
        case Range::NotNegative:
            if (f < 0.0f) return r.Fail(at, "should be 0 or more");
            break;
        case Range::Positive:
            if (f <= 0.0f) return r.Fail(at, "should be more than 0");
            break;
    }
    // Written only after the range test, so a rejected number never reaches the widget: alpha 1.5
    // fails as a Fraction and the old alpha stays.
    out = f;
    return true;
}

// Reads an optional name and stores the value paired with it. A missing field keeps `out`, and an
// unknown name also keeps it but fails with the accepted names spelled out: shape "circle" reports
// "is 'circle', not one of rect, ellipse".
template <class E, size_t N>
bool Choose(JsonReader& r, const JsonValue& object, std::string_view path, std::string_view key,
            const std::array<std::pair<std::string_view, E>, N>& names, E& out) {
    const JsonValue* v = JsonReader::Optional(object, key);
    if (!v) return true;
    std::string s;
    if (!r.AsString(*v, JsonReader::Join(path, key), s)) return false;
    for (const auto& [name, value] : names)
        if (name == s) {
            out = value;
            return true;
        }
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return r.Fail(JsonReader::Join(path, key), "is '" + s + "', not one of " + known);
}

// Declared ahead because ReadLook calls it, both for labels and for button captions.
void ApplyLabelLook(JsonReader& r, const JsonValue& v, std::string_view path, Label& label);

}  // namespace

bool UiJson::IsKnownType(std::string_view type) {
    for (std::string_view t : kTypes)
        if (t == type) return true;
    return false;
}

// A string is taken as hex and anything else as a list of bytes. When neither parses, `out` keeps
// its colour and the error names the field.
bool UiJson::ReadColor(const JsonValue& value, std::string_view path, std::string_view key, Color& out) {
    const JsonValue* v = JsonReader::Optional(value, key);
    if (!v) return true;
    std::optional<Color> c =
        v->IsString() ? JsonReader::ToHexColor(v->AsString()) : JsonReader::ToColorBytes(*v);
    if (!c)
        return r_.Fail(JsonReader::Join(path, key), "should be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    out = *c;
    return true;
}

bool UiJson::ReadPoint(const JsonValue& value, std::string_view path, std::string_view key, Vec2& out) {
    const JsonValue* v = JsonReader::Optional(value, key);
    if (!v) return true;
    auto p = JsonReader::ToPoint(*v);
    if (!p) return r_.Fail(JsonReader::Join(path, key), "should be [x, y]");
    out = {p->x, p->y};
    return true;
}

// Order matters here: the anchor comes first, since it decides the default size and may bring a
// pivot, and the explicit fields then override both. Returns true only if this call added no
// errors.
bool UiJson::ReadRect(const JsonValue& v, std::string_view path, Widget& w) {
    const size_t before = r_.errors();
    bool stretchX = false, stretchY = false;
    if (const JsonValue* a = JsonReader::Optional(v, "anchor")) {
        const std::string at = JsonReader::Join(path, "anchor");
        if (a->IsString()) {
            const AnchorPreset* preset = nullptr;
            for (const auto& p : kAnchors)
                if (p.name == a->AsString()) preset = &p;
            if (!preset) {
                std::string known;
                for (const auto& p : kAnchors) known += (known.empty() ? "" : ", ") + std::string(p.name);
                r_.Fail(at, "is '" + a->AsString() + "', not one of " + known);
            } else {
                w.rect.anchorMin = preset->min;
                w.rect.anchorMax = preset->max;
                w.rect.pivot = preset->pivot;
            }
        } else if (a->IsArray() && a->size() == 4) {
            float f[4] = {};
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                // A part that is not a number becomes 0 and clears `ok`. The anchors are assigned
                // even then, which does no harm to the result because ReadWidget drops a widget
                // whose reading raised an error.
                const auto part = (*a)[i].IsNumber() ? (*a)[i].ToFloat() : std::nullopt;
                ok = ok && part && *part >= 0.0f && *part <= 1.0f;
                f[i] = part.value_or(0.0f);
            }
            if (!ok || f[0] > f[2] || f[1] > f[3])
                r_.Fail(at, "should be [minX, minY, maxX, maxY] of fractions 0..1 with min <= max");
            w.rect.anchorMin = {f[0], f[1]};
            w.rect.anchorMax = {f[2], f[3]};
        } else {
            r_.Fail(at, "should be a preset name or [minX, minY, maxX, maxY]");
        }
        // Found from the anchors themselves, so presets and arrays behave alike. "top-stretch"
        // runs from (0, 0) to (1, 0): x stretches and y does not, giving a default size of 0 by
        // 100. Without an anchor field both stay false and the default is 100 by 100.
        stretchX = w.rect.anchorMin.x != w.rect.anchorMax.x;
        stretchY = w.rect.anchorMin.y != w.rect.anchorMax.y;
    }
    // A side that stretches with the parent adds nothing to it unless told.
    w.rect.size = {stretchX ? 0.0f : 100.0f, stretchY ? 0.0f : 100.0f};
    // Read after the anchor so that an explicit pivot wins over the preset's.
    ReadPoint(v, path, "pivot", w.rect.pivot);
    ReadPoint(v, path, "size", w.rect.size);
    ReadPoint(v, path, "pos", w.rect.position);
    FloatIn(r_, v, path, "scale", Range::NotNegative, w.scale);
    FloatIn(r_, v, path, "alpha", Range::Fraction, w.alpha);
    bool active = true;
    r_.BoolOr(v, path, "active", active);
    w.SetActive(active);
    r_.BoolOr(v, path, "interactable", w.interactable);
    r_.BoolOr(v, path, "raycast", w.raycastTarget);
    return r_.errors() == before;
}

// Tests the classes one after another instead of choosing by type name, because they overlap: a
// Toggle is also an Image and takes its fields from both blocks. A class derived from one of these
// picks up that block's fields too.
bool UiJson::ReadLook(const JsonValue& v, std::string_view path, Widget& w) {
    const size_t before = r_.errors();
    if (auto* image = dynamic_cast<Image*>(&w)) {
        ReadColor(v, path, "color", image->color);
        Choose(r_, v, path, "shape",
               std::array<std::pair<std::string_view, Image::Shape>, 2>{
                   {{"rect", Image::Shape::Rect}, {"ellipse", Image::Shape::Ellipse}}},
               image->shape);
        FloatIn(r_, v, path, "radius", Range::NotNegative, image->cornerRadius);
        FloatIn(r_, v, path, "border", Range::NotNegative, image->borderWidth);
        ReadColor(v, path, "borderColor", image->borderColor);
        r_.StringOr(v, path, "sprite", image->sprite);
        Choose(
            r_, v, path, "fill",
            std::array<std::pair<std::string_view, Image::Fill>, 4>{{{"none", Image::Fill::None},
                                                                     {"horizontal", Image::Fill::Horizontal},
                                                                     {"vertical", Image::Fill::Vertical},
                                                                     {"radial", Image::Fill::Radial}}},
            image->fill);
        Choose(r_, v, path, "fillOrigin",
               std::array<std::pair<std::string_view, Image::FillOrigin>, 2>{
                   {{"start", Image::FillOrigin::Start}, {"end", Image::FillOrigin::End}}},
               image->fillOrigin);
        FloatIn(r_, v, path, "fillAmount", Range::Fraction, image->fillAmount);
    }
    if (auto* button = dynamic_cast<Button*>(&w)) {
        ReadColor(v, path, "pressedColor", button->pressedColor);
        ReadColor(v, path, "disabledColor", button->disabledColor);
    }
    if (auto* toggle = dynamic_cast<Toggle*>(&w)) {
        bool on = false;
        r_.BoolOr(v, path, "on", on);
        // Init and not SetOn, so that loading raises no event and the knob starts at its side
        // instead of sliding there.
        toggle->Init(on);
        ReadColor(v, path, "onColor", toggle->onColor);
        ReadColor(v, path, "offColor", toggle->offColor);
        ReadColor(v, path, "knobColor", toggle->knobColor);
    }
    if (auto* slider = dynamic_cast<Slider*>(&w)) {
        float value = 0.0f;
        FloatIn(r_, v, path, "value", Range::Fraction, value);
        // Silent for the same reason: a starting value is not a change made by the player.
        slider->SetValue(value, true);
        ReadColor(v, path, "fillColor", slider->fillColor);
        ReadColor(v, path, "handleColor", slider->handleColor);
    }
    if (auto* list = dynamic_cast<ScrollList*>(&w)) {
        FloatIn(r_, v, path, "itemExtent", Range::Positive, list->itemExtent);
        FloatIn(r_, v, path, "spacing", Range::NotNegative, list->spacing);
        if (const JsonValue* cell = r_.ObjectOr(v, path, "cell")) {
            const std::string cellPath = JsonReader::Join(path, "cell");
            // This widget is built only to report mistakes under the cell's full path and is then
            // thrown away. If it fails, makeCell stays unset and EnsureCells creates no cells.
            if (ReadWidget(*cell, cellPath)) {
                // Checked once here; each new cell is built again from the same description.
                list->makeCell = [cell = *cell, file = r_.file()] {
                    // Runs later, whenever the list needs another cell. It therefore captures the
                    // description and the file name by value and makes its own reader, and must
                    // not use r_ or `this`, which belong to the load.
                    JsonReader quiet(file);
                    auto made = UiJson(quiet).ReadWidget(cell, "cell");
                    // The plain widget stands in for a failed build so that EnsureCells has
                    // something to adopt on each pass of its loop.
                    return made ? std::move(made) : std::make_unique<Widget>();
                };
            }
        }
    }
    if (auto* label = dynamic_cast<Label*>(&w)) {
        ApplyLabelLook(r_, v, path, *label);
    } else if (dynamic_cast<Button*>(&w) &&
               (JsonReader::Optional(v, "text") || JsonReader::Optional(v, "key"))) {
        // A button's caption: a label filling it.
        auto& caption = w.Add<Label>("Label");
        caption.rect.anchorMin = {0.0f, 0.0f};
        caption.rect.anchorMax = {1.0f, 1.0f};
        // On stretched sides the size is added to the parent's, so negative numbers inset the
        // caption: a 200 x 60 button gets a caption of 184 x 52.
        caption.rect.size = {-16.0f, -8.0f};
        ApplyLabelLook(r_, v, path, caption);
    }
    return r_.errors() == before;
}

namespace {

// Reads the text fields of `v` into a label, where `v` is the label's own object or that of the
// button it captions. The parent tells them apart: ReadWidget reads a label before adopting it, so
// a standalone one has no parent yet and uses "color", even if it will end up inside an image.
void ApplyLabelLook(JsonReader& r, const JsonValue& v, std::string_view path, Label& label) {
    std::string text, key;
    r.StringOr(v, path, "text", text);
    r.StringOr(v, path, "key", key);
    label.SetText(text);
    label.SetKey(key);
    FloatIn(r, v, path, "fontSize", Range::Positive, label.fontSize);
    Choose(
        r, v, path, "font",
        std::array<std::pair<std::string_view, Font>, 2>{{{"body", Font::Body}, {"display", Font::Display}}},
        label.font);
    Choose(r, v, path, "align",
           std::array<std::pair<std::string_view, TextAlign>, 3>{
               {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}},
           label.align);
    Choose(r, v, path, "valign",
           std::array<std::pair<std::string_view, Label::VerticalAlign>, 3>{
               {{"top", Label::VerticalAlign::Top},
                {"middle", Label::VerticalAlign::Middle},
                {"bottom", Label::VerticalAlign::Bottom}}},
           label.verticalAlign);
    r.BoolOr(v, path, "wrap", label.wrap);
    r.BoolOr(v, path, "shrink", label.shrinkToFit);
    // Does the work of ReadColor, which as a member of UiJson is out of reach here. Taking the
    // object and its path as arguments lets it serve the nested outline and shadow objects too.
    auto color = [&](const JsonValue& object, std::string_view at, std::string_view k, Color& out) {
        const JsonValue* c = JsonReader::Optional(object, k);
        if (!c) return;
        auto parsed = c->IsString() ? JsonReader::ToHexColor(c->AsString()) : JsonReader::ToColorBytes(*c);
        if (!parsed)
            r.Fail(JsonReader::Join(at, k), "should be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        else
            out = *parsed;
    };
    // A label's own "color" is its text's; a button's caption takes "textColor".
    color(v, path, dynamic_cast<Image*>(label.parent()) ? "textColor" : "color", label.color);
    if (const JsonValue* o = r.ObjectOr(v, path, "outline")) {
        const std::string at = JsonReader::Join(path, "outline");
        color(*o, at, "color", label.outlineColor);
        FloatIn(r, *o, at, "width", Range::NotNegative, label.outlineWidth);
        // ReadWidget checks names only at the top level of a widget, so each nested object has to
        // check its own.
        r.UnknownFields(*o, at, {"color", "width"});
    }
    if (const JsonValue* s = r.ObjectOr(v, path, "shadow")) {
        const std::string at = JsonReader::Join(path, "shadow");
        color(*s, at, "color", label.shadowColor);
        if (const JsonValue* off = JsonReader::Optional(*s, "offset")) {
            if (auto p = JsonReader::ToPoint(*off))
                label.shadowOffset = {p->x, p->y};
            else
                r.Fail(JsonReader::Join(at, "offset"), "should be [x, y]");
        }
        r.UnknownFields(*s, at, {"color", "offset"});
    }
}

}  // namespace

// Returns the finished widget with its children, or null if anything in the subtree raised an
// error. One bad grandchild thus discards the whole tree, but its siblings are still read, so
// their mistakes are reported in the same pass.
std::unique_ptr<Widget> UiJson::ReadWidget(const JsonValue& value, std::string_view path) {
    if (!r_.AsObject(value, path)) return nullptr;
    // Counted from here, not from zero, so errors recorded earlier for other parts of the document
    // do not make this widget fail.
    const size_t before = r_.errors();
    std::string type = "panel", name;
    r_.StringOr(value, path, "type", type);
    r_.StringOr(value, path, "name", name);
    std::unique_ptr<Widget> w;
    // A panel is a bare Widget and draws on no Image fields. It is also what an object without a
    // "type" becomes.
    if (type == "panel") w = std::make_unique<Widget>(name);
    if (type == "image") w = std::make_unique<Image>();
    if (type == "label") w = std::make_unique<Label>();
    if (type == "button") w = std::make_unique<Button>();
    if (type == "toggle") w = std::make_unique<Toggle>();
    if (type == "slider") w = std::make_unique<Slider>();
    if (type == "list") w = std::make_unique<ScrollList>();
    // An unknown type stops here, since without an object there is no telling which fields would
    // be right; its children are not read.
    if (!w) {
        std::string known;
        for (std::string_view t : kTypes) known += (known.empty() ? "" : ", ") + std::string(t);
        r_.Fail(JsonReader::Join(path, "type"), "is '" + type + "', not one of " + known);
        return nullptr;
    }
    // The results of both calls can be ignored because the error count is compared at the end.
    ReadRect(value, path, *w);
    ReadLook(value, path, *w);
    // Gathers the names allowed for this type. A button, for example, takes the common, image,
    // label and button lists together.
    std::vector<std::string_view> known(std::begin(kRectFields), std::end(kRectFields));
    auto know = [&known](std::span<const std::string_view> fields) {
        known.insert(known.end(), fields.begin(), fields.end());
    };
    if (type != "panel" && type != "label") know(kImageFields);
    if (type == "label" || type == "button") know(kLabelFields);
    // Labels do not get the image list, where "color" is found for the other types, so it is added
    // singly.
    if (type == "label") known.push_back("color");
    if (type == "button") know(kButtonFields);
    if (type == "toggle") know(kToggleFields);
    if (type == "slider") know(kSliderFields);
    if (type == "list") know(kListFields);
    r_.UnknownFields(value, path, {}, known);
    if (const JsonValue* children = r_.ArrayOr(value, path, "children")) {
        const std::string at = JsonReader::Join(path, "children");
        // The index advances for a failed child too, so the path in a message matches the position
        // in the JSON array.
        size_t i = 0;
        for (const JsonValue& child : children->Elements())
            if (auto made = ReadWidget(child, JsonReader::At(at, i++))) w->Adopt(std::move(made));
    }
    if (r_.errors() != before) return nullptr;
    // Set here for all types, as only the panel's constructor was given the name. Clip tracks find
    // their targets by it.
    w->Rename(std::move(name));
    return w;
}

// Reads clips keyed by name. Entries with mistakes may still appear in the result, so the caller
// has to look at the reader's errors before using it.
std::map<std::string, UiClip, std::less<>> UiJson::ReadClips(const JsonValue& value, std::string_view path) {
    std::map<std::string, UiClip, std::less<>> clips;
    if (!r_.AsObject(value, path)) return clips;
    static constexpr std::array<std::pair<std::string_view, UiProperty>, 6> kProperties{{
        {"x", UiProperty::X},
        {"y", UiProperty::Y},
        {"alpha", UiProperty::Alpha},
        {"scale", UiProperty::Scale},
        {"fill", UiProperty::Fill},
        {"active", UiProperty::Active},
    }};
    for (const auto& member : value.Members()) {
        const std::string at = JsonReader::Join(path, member.key);
        UiClip clip;
        clip.name = member.key;
        const JsonValue* tracks =
            r_.AsObject(member.value, at) ? r_.ReadArray(member.value, at, "tracks") : nullptr;
        // Without a list of tracks the clip is left out, and the others are still read.
        if (!tracks) continue;
        r_.UnknownFields(member.value, at, {"tracks"});
        size_t i = 0;
        for (const JsonValue& t : tracks->Elements()) {
            const std::string tp = JsonReader::At(JsonReader::Join(at, "tracks"), i++);
            if (!r_.AsObject(t, tp)) continue;
            UiClip::Track track;
            r_.ReadString(t, tp, "target", track.target);
            std::string property;
            // The name is looked up only if the field could be read, which avoids a second
            // complaint about a missing property.
            if (r_.ReadString(t, tp, "property", property)) {
                bool found = false;
                for (const auto& [n, p] : kProperties)
                    if (n == property) {
                        track.property = p;
                        found = true;
                    }
                if (!found)
                    r_.Fail(JsonReader::Join(tp, "property"),
                            "is '" + property + "', not one of x, y, alpha, scale, fill, active");
            }
            if (const JsonValue* keys = r_.ReadArray(t, tp, "keys")) {
                size_t k = 0;
                for (const JsonValue& key : keys->Elements()) {
                    const std::string kp = JsonReader::At(JsonReader::Join(tp, "keys"), k++);
                    auto p = JsonReader::ToPoint(key);
                    if (!p) {
                        r_.Fail(kp, "should be [time, value]");
                        continue;
                    }
                    // UiClip::Track::Sample and duration() depend on this order. Equal times are
                    // allowed and make a jump: keys at 0, 0.5, 0.5 and 1 are accepted, while 0.4
                    // after 0.5 is refused. The comparison is with the last accepted key, as
                    // refused ones are not stored.
                    if (p->x < 0.0f || (!track.keys.empty() && p->x < track.keys.back().time)) {
                        r_.Fail(kp, "times should start at 0 or later and never go back");
                        continue;
                    }
                    track.keys.push_back({p->x, p->y});
                }
                // Also reached when every key was refused, in addition to the error for each of
                // them.
                if (track.keys.empty()) r_.Fail(JsonReader::Join(tp, "keys"), "should hold at least one key");
            }
            r_.UnknownFields(t, tp, {"target", "property", "keys"});
            clip.tracks.push_back(std::move(track));
        }
        // The name is copied into the map's key before the clip is moved into its value, because a
        // pair builds its first member first. If the name is already present, emplace keeps the
        // earlier clip.
        clips.emplace(clip.name, std::move(clip));
    }
    return clips;
}

// Looks up each track's target under `root`, the widget the clips will be played on.
// UiClipPlayer::Apply passes over a missing target without a word, so this is where a misspelt
// name shows up. It needs the finished tree, and therefore runs after ReadWidget and ReadClips.
bool UiJson::CheckClipTargets(const Widget& root, const std::map<std::string, UiClip, std::less<>>& clips,
                              std::string_view path) {
    const size_t before = r_.errors();
    for (const auto& [name, clip] : clips) {
        const std::string tracks = JsonReader::Join(JsonReader::Join(path, name), "tracks");
        // The index matches the position in the JSON as long as ReadClips reported nothing, since
        // it leaves out tracks that are not objects.
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            const std::string& target = clip.tracks[i].target;
            if (!root.Find(target))
                r_.Fail(JsonReader::Join(JsonReader::At(tracks, i), "target"),
                        "names no widget under the root: '" + target + "'");
        }
    }
    return r_.errors() == before;
}

}  // namespace engine::ui
