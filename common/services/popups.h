#pragma once

#include <functional>
#include <string_view>

#include "engine/core/routine.h"

namespace slowshot {

/// Listeners for one showing of a popup.
struct PopupCallbacks {
    std::function<void()> onOpen;   ///< when it shows
    std::function<void()> onClose;  ///< when it has finished closing
};

/// The popup layer (`PopupManager`): opens, stacks and closes the popups by their PopupID name.
class IPopups {
public:
    virtual ~IPopups() = default;
    /// Loads the popup templates (the pre-loading scene waits for it).
    virtual engine::Routine OnPreLoadPopup() = 0;
    /// Opens `PopupUpdateGame`; `onClosed` runs when it closes.
    virtual void ShowPopupUpdateGame(std::function<void()> onClosed) = 0;
    /// A new game scene: the popup layer uses its camera, and every popup still showing is hidden.
    virtual void OnSetupCamera() = 0;
    virtual bool hasPopup() const = 0;
    virtual void CloseCurrentPopup() = 0;
    /// Opens the popup named by its PopupID member ("PopupGameWin"); nothing if it shows already.
    virtual void OpenPopup(std::string_view popupId, PopupCallbacks callbacks = {}) = 0;
    /// Whether the end-of-level weapon spin has anything to offer (`PopupEndGameSpinWeapon.CanOpen`).
    virtual bool CanOpenEndGameSpin() const = 0;
};

}  // namespace slowshot
