#pragma once

#include "ui/popup.h"

namespace slowshot {

/// The pause over a run: back to the menu (the level starts again) or on with the run.
class PopupPause : public Popup {
public:
    void OnShow() override;

    /// Closes, then the game scene loads again from the menu.
    void OnHome();
    /// Closes, and a paused run goes on.
    void OnResume();
};

}  // namespace slowshot
