/*
 * Connects three switches to the haptics and audio services and fills two text labels. The screen
 * keeps no settings of its own: OnShow reads the services afresh, and each flip writes straight
 * back through the handler given to Switch.
 */
#include "ui/popups/popup_setting.h"

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/popup_manager.h"

namespace slowshot {

void PopupSetting::OnCreated() {
    toggleHaptic = Find<engine::ui::Toggle>("toggleHaptic");
    toggleSounds = Find<engine::ui::Toggle>("toggleSounds");
    toggleMusic = Find<engine::ui::Toggle>("toggleMusic");
    txtVersion = Find<engine::ui::Label>("txtVersion");
    txtUserID = Find<engine::ui::Label>("txtUserID");
}

void PopupSetting::OnShow() {
    Popup::OnShow();
    if (engine::ui::Label* id = txtUserID.Get()) {
        const std::string playerId = services().backend().playerId();
        // With no player id the label is hidden, so a bare "ID: " is not seen.
        id->SetActive(!playerId.empty());
        id->SetText("ID: " + playerId);
    }
    if (engine::ui::Label* version = txtVersion.Get()) {
        const PopupManager* m = manager();
        version->SetText(m && m->versionLabel ? m->versionLabel() : std::string());
    }
    Services& s = services();
    Switch(toggleHaptic.Get(), s.haptics().hapticsEnabled(),
           [this](bool on) { services().haptics().SetHapticsEnabled(on); });
    // A volume counts as on when above zero: 0.3 shows as on, and switching off and on again gives
    // 1.
    Switch(toggleSounds.Get(), s.audio().soundVolume() > 0.0f,
           [this](bool on) { services().audio().ChangeSFXVolume(on ? 1.0f : 0.0f); });
    Switch(toggleMusic.Get(), s.audio().musicVolume() > 0.0f,
           [this](bool on) { services().audio().ChangeMusicVolume(on ? 1.0f : 0.0f); });
    Wire("btnClose", [this] { ClickAndClose(); });
}

// Sets the starting position and replaces the handlers. OnShow calls this on each showing, so
// without the removal one flip would run a handler for every earlier showing too.
void PopupSetting::Switch(engine::ui::Toggle* toggle, bool on, std::function<void(bool)> onFlip) {
    if (!toggle) return;
    toggle->Init(on);
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener(std::move(onFlip));
}

}  // namespace slowshot
