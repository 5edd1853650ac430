#pragma once

#include "ui/popup.h"

namespace slowshot {

/// Asks before the game ends: quit ends the program, cancel and close stay.
class PopupQuitGame : public Popup {
public:
    void OnShow() override;
};

}  // namespace slowshot
