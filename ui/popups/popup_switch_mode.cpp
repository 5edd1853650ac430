/*
 * Lets the player pick a mode, using the profile's active mode as shared state between opening and
 * closing. OnShow remembers that mode in modeCache, OnChoose writes the new one to the profile and
 * closes, and OnClosed compares the two to decide whether to save and reload.
 */
#include "ui/popups/popup_switch_mode.h"

#include <string>

#include "common/i_game_manager.h"
#include "engine/ui/label.h"

namespace slowshot {

void PopupSwitchMode::OnCreated() {
    imgSelectNormal = FindWidget("imgSelectNormal");
    imgSelectHeadShot = FindWidget("imgSelectHeadShot");
    txtLevelNormal = Find<engine::ui::Label>("txtLevelNormal");
    txtLevelHeadShot = Find<engine::ui::Label>("txtLevelHeadShot");
    Wire("btnNormal", [this] { OnNormal(); });
    Wire("btnHeadShot", [this] { OnHeadShot(); });
    Wire("btnClose", [this] { OnClosePopup(); });
}

void PopupSwitchMode::OnShow() {
    Popup::OnShow();
    onClose.AddListener([this] { OnClosed(); });
    isChangeMode = false;
    // Must be read before the LevelText calls, which change the profile's mode.
    modeCache = services().profile().gameMode();
    ShowSelection(modeCache);
    if (engine::ui::Label* t = txtLevelNormal.Get()) t->SetText(LevelText(GameMode::Normal));
    if (engine::ui::Label* t = txtLevelHeadShot.Get()) t->SetText(LevelText(GameMode::Head_Shot));
    // Undoes the switching done by LevelText. Without it, a screen opened in Normal and closed
    // with no choice would leave Head_Shot active, and OnClosed would take that for a change.
    services().profile().SetGameMode(modeCache);
}

std::string PopupSwitchMode::LevelText(GameMode mode) const {
    // The profile answers for the active mode only.
    services().profile().SetGameMode(mode);
    return "Level " + std::to_string(services().user().level());
}

// The first press wins; later ones only click.
void PopupSwitchMode::OnChoose(GameMode mode) {
    PlayClick();
    if (isChangeMode) return;
    isChangeMode = true;
    services().profile().SetGameMode(mode);
    ShowSelection(mode);
    Close();
}

void PopupSwitchMode::ShowSelection(GameMode mode) {
    if (engine::ui::Widget* w = imgSelectNormal.Get()) w->SetActive(mode == GameMode::Normal);
    if (engine::ui::Widget* w = imgSelectHeadShot.Get()) w->SetActive(mode == GameMode::Head_Shot);
}

void PopupSwitchMode::OnClosePopup() { ClickAndClose(); }

void PopupSwitchMode::OnClosed() {
    const GameMode mode = services().profile().gameMode();
    // Closing without a choice, or choosing the current mode again, neither saves nor reloads.
    if (mode == modeCache) return;
    services().user().SetGameMode(mode);
    services().user().Save();
    if (IGameManager* game = gameManager()) game->Reload();
}

}  // namespace slowshot
