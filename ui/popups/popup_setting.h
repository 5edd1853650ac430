#pragma once

#include <functional>

#include "ui/popup.h"

namespace engine::ui {
class Toggle;
}

namespace slowshot {

/// The settings: switches for vibration, sound effects and music, the game's version and the
/// player's backend id.
class PopupSetting : public Popup {
public:
    void OnCreated() override;
    /// Fills the texts and sets the switches from the services; flipping one applies at once (the
    /// volumes become 1 or 0, whatever they were before).
    void OnShow() override;

    engine::Handle<engine::ui::Toggle> toggleHaptic, toggleSounds, toggleMusic;
    engine::Handle<engine::ui::Label> txtVersion, txtUserID;

private:
    static void Switch(engine::ui::Toggle* toggle, bool on, std::function<void(bool)> onFlip);
};

}  // namespace slowshot
