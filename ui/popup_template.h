#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/widget.h"
#include "ui/popup_id.h"

namespace slowshot {

/// A popup's screen as its template describes it (docs/popup-format.md), checked and ready to be
/// built as many times as asked.
struct PopupTemplate {
    PopupID popupID = PopupID::PopupComingSoon;
    bool isPopupGameWin = false;
    engine::JsonValue root;
    std::map<std::string, engine::ui::UiClip, std::less<>> clips;

    /// A fresh widget tree of the template.
    std::unique_ptr<engine::ui::Widget> BuildTree() const;
};

/// Reads "Popups/<name>" in steps, one a frame, so a big template never stalls a frame: the file,
/// then its checks and parse. Polled once per frame by the popup manager's routines.
class PopupTemplateLoad {
public:
    explicit PopupTemplateLoad(PopupID id) : id_(id) {}

    /// One step; true once the load is over (then `result` or `error` holds the outcome).
    bool Step();
    bool done() const { return stage_ == Stage::Done; }
    PopupID id() const { return id_; }
    const std::shared_ptr<const PopupTemplate>& result() const { return result_; }
    const std::string& error() const { return error_; }

    /// The whole load at once.
    static std::shared_ptr<const PopupTemplate> LoadNow(PopupID id, std::string* error);
    /// The checks of one template's text; `file` names it in errors.
    static std::shared_ptr<const PopupTemplate> Parse(PopupID id, std::string_view text,
                                                      const std::string& file, std::string* error);

    static constexpr std::string_view kPath = "Popups/";

private:
    enum class Stage { Read, Parse, Done };
    PopupID id_;
    Stage stage_ = Stage::Read;
    std::string text_;
    std::shared_ptr<const PopupTemplate> result_;
    std::string error_;
};

}  // namespace slowshot
