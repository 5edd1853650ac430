#pragma once

#include "ui/popup.h"

namespace slowshot {

/// A newer build is out: sends the player to the store page. Optional only when the remote
/// configuration says so ("type_update" 1); otherwise it has no close and the back key leaves it.
class PopupUpdateGame : public Popup {
public:
    static constexpr const char* kTypeUpdateKey = "type_update";

    void OnShow() override;
    void OnGoStore();
};

}  // namespace slowshot
