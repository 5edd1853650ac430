/*
 * Loads a popup's JSON template and builds widget trees from it. Step reads the file on one call
 * and parses it on the next, so a routine can spread the work over frames, while LoadNow runs the
 * same steps in a loop. The parsed result is const and shared; BuildTree makes a separate tree
 * from it on each call.
 */
#include "ui/popup_template.h"

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"
#include "engine/ui/ui_json.h"
#include "ui/screen_layout.h"

namespace slowshot {
namespace {

std::string PathOf(PopupID id) { return std::string(PopupTemplateLoad::kPath) + std::string(ToString(id)); }

}  // namespace

std::unique_ptr<engine::ui::Widget> PopupTemplate::BuildTree() const {
    engine::JsonReader quiet("Popups/" + std::string(ToString(popupID)) + ".json");
    auto tree = engine::ui::UiJson(quiet).ReadWidget(root, "root");
    // If the root cannot be read, a bare widget named after the popup stands in, so callers get a
    // tree either way.
    return tree ? std::move(tree) : std::make_unique<engine::ui::Widget>(std::string(ToString(popupID)));
}

std::shared_ptr<const PopupTemplate> PopupTemplateLoad::Parse(PopupID id, std::string_view text,
                                                              const std::string& file, std::string* error) {
    engine::JsonReader r(file);
    auto doc = r.ParseObject(text);
    auto out = std::make_shared<PopupTemplate>();
    out->popupID = id;
    if (doc) {
        std::string named;
        // Catches a copied template: PopupShop's file still naming "PopupPause" is reported as an
        // error.
        if (r.ReadString(*doc, "", "popupID", named) && named != ToString(id))
            r.Fail("popupID", "is '" + named + "', but the file is " + std::string(ToString(id)) + "'s");
        r.BoolOr(*doc, "", "isPopupGameWin", out->isPopupGameWin);
        ScreenLayout layout = ReadScreenLayout(r, *doc, {"popupID", "isPopupGameWin"});
        out->root = std::move(layout.root);
        out->clips = std::move(layout.clips);
    }
    r.LogWarnings();
    if (r.failed()) {
        if (error) *error = r.Message();
        return nullptr;
    }
    return out;
}

std::shared_ptr<const PopupTemplate> PopupTemplateLoad::LoadNow(PopupID id, std::string* error) {
    PopupTemplateLoad load(id);
    // Ends after two steps at most, since Step returns false only after a successful read.
    while (!load.Step()) {
    }
    if (error) *error = load.error();
    return load.result();
}

bool PopupTemplateLoad::Step() {
    switch (stage_) {
        case Stage::Read: {
            auto text = engine::Assets::ReadText(PathOf(id_), ".json");
            if (!text.ok()) {
                // A file that cannot be read ends the load in its first step, with result_ left
                // null.
                error_ = text.error;
                stage_ = Stage::Done;
                return true;
            }
            text_ = std::move(*text.value);
            stage_ = Stage::Parse;
            return false;
        }
        case Stage::Parse:
            result_ = Parse(id_, text_, PathOf(id_) + ".json", &error_);
            text_.clear();
            stage_ = Stage::Done;
            return true;
        case Stage::Done:
            return true;
    }
    return true;
}

}  // namespace slowshot
