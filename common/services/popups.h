#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/routine.h"

namespace engine {
class Component;
}

namespace slowshot {

struct SceneContext;

/// Listeners for one showing of a popup.
struct PopupCallbacks {
    /// Before it shows: fill the screen, wire it (the popup's own class, as a component).
    std::function<void(engine::Component& popup)> onOpened = {};
    std::function<void()> onOpen = {};   ///< when it shows
    std::function<void()> onClose = {};  ///< when it has finished closing
};

/// The popup layer (`PopupManager`): opens, stacks and closes the popups by their PopupID name.
class IPopups {
public:
    virtual ~IPopups() = default;
    /// Loads the popup templates (the pre-loading scene waits for it).
    virtual engine::Routine OnPreLoadPopup() = 0;
    /// Opens `PopupUpdateGame`; `onClosed` runs when it closes.
    virtual void ShowPopupUpdateGame(std::function<void()> onClosed) = 0;
    /// A new game scene: the popup layer works with its game manager, and every popup still showing
    /// is hidden without telling its listeners.
    virtual void OnSetupCamera(std::shared_ptr<const SceneContext> scene) = 0;
    virtual bool hasPopup() const = 0;
    virtual void CloseCurrentPopup() = 0;
    /// Opens the popup named by its PopupID member ("PopupGameWin"); nothing if it shows already.
    /// A popup the game has no screen for yet opens nothing and reports itself closed at once, so
    /// the flow that waits for it goes on.
    virtual void OpenPopup(std::string_view popupId, PopupCallbacks callbacks = {}) = 0;
    /// Opens a popup whose template may still have to load, behind the loading indicator, `delay`
    /// real seconds after the load.
    virtual void OpenSyncPopup(std::string_view popupId, PopupCallbacks callbacks = {},
                               float delay = 1.0f) = 0;
    /// Closes the popup if it is showing.
    virtual void OnClosePopup(std::string_view popupId) = 0;
    /// Whether the game has a screen for this popup (its template loads).
    virtual bool CanOpen(std::string_view popupId) const = 0;
    /// Whether the end-of-level weapon spin has anything to offer (`PopupEndGameSpinWeapon.CanOpen`).
    virtual bool CanOpenEndGameSpin() const = 0;
};

}  // namespace slowshot
