#pragma once

#include "common/game_mode.h"
#include "ui/popup.h"

namespace engine::ui {
class Image;
}

namespace slowshot {

/// Chooses between the two game modes, each shown with the player's level in it. A new mode is
/// saved with the profile once the screen has closed, and the game scene loads again in it.
class PopupSwitchMode : public Popup {
public:
    void OnCreated() override;
    void OnShow() override;

    void OnNormal() { OnChoose(GameMode::Normal); }
    void OnHeadShot() { OnChoose(GameMode::Head_Shot); }
    void OnClosePopup();

    engine::Handle<engine::ui::Widget> imgSelectNormal, imgSelectHeadShot;
    engine::Handle<engine::ui::Label> txtLevelNormal, txtLevelHeadShot;
    /// The mode when the screen opened.
    GameMode modeCache = GameMode::Normal;
    /// A mode was chosen in this showing; later presses are ignored.
    bool isChangeMode = false;

private:
    void OnChoose(GameMode mode);
    void ShowSelection(GameMode mode);
    /// The player's level in `mode`, as "Level N".
    std::string LevelText(GameMode mode) const;
    void OnClosed();
};

}  // namespace slowshot
