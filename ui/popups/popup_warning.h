#pragma once

#include <string_view>

#include "ui/popup.h"

namespace slowshot {

/// A message to the player with a title ("Warning", "Please check your internet connection and
/// try again!"), closed by its own button.
class PopupWarning : public Popup {
public:
    void OnCreated() override;
    void OnShow() override;
    /// Fills the screen; callers do it before it shows (PopupCallbacks::onOpened).
    void OnSetText(std::string_view desc, std::string_view title);

    engine::Handle<engine::ui::Label> txtTitle, txtDesc;
};

}  // namespace slowshot
