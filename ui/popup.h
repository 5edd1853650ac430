#pragma once

#include <functional>
#include <memory>

#include "common/scene_context.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"
#include "ui/popup_id.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace slowshot {

class PopupManager;

/// Base of every screen over the game: shown by the popup manager, closed with its "Close" clip
/// (0.7 s of real time) when it has one, at once otherwise. Its listeners last for one showing:
/// hiding the popup drops them, and stops its routines.
class Popup : public engine::Component {
public:
    /// How long a close with a clip lasts, real seconds.
    static constexpr float kCloseSeconds = 0.7f;

    PopupID popupID = PopupID::PopupComingSoon;
    /// Never closed by the back key or CloseCurrentPopup while set.
    bool isPopupGameWin = false;
    /// When set, Close only marks the popup as closing and leaves it open.
    bool skipClose = false;
    engine::ui::UiEvent<> onOpen;
    engine::ui::UiEvent<> onClose;

    bool isClosing() const { return isClosing_; }
    bool showing() const;
    /// Whether the popup has an "Open" or "Close" clip (its animation).
    bool hasAnimator() const;
    engine::ui::Canvas* canvas() const { return canvas_.Get(); }

    /// Shows the popup: active, not closing, `onOpen`, then its "Open" clip.
    virtual void OnShow();
    virtual void Close();
    /// Plays the "Close" clip; changes nothing else.
    void Hide();
    /// Closes 0.1 s of real time from now.
    engine::Routine IEClose();

    /// Calls off a close in progress and the popup's routines (a delayed close among them): the
    /// popup is shown again, or hidden without a close (a new scene).
    void CancelClose();

    // The manager's side.
    void Attach(PopupManager& manager, engine::ui::Canvas& canvas);
    /// Called once after the widget tree is in place: find and wire the widgets.
    virtual void OnCreated() {}

    void OnDisable() override;

protected:
    /// The current game scene (null before the first game scene and in tests without one).
    const SceneContext* scene() const;
    /// The process's services.
    Services& services() const;
    /// The current game scene's game manager, or null (no game scene yet, or a test without one).
    IGameManager* gameManager() const;
    PopupManager* manager() const { return manager_.Get(); }
    /// A widget of this popup's tree by name (or path), of the wanted type; logs a missing one.
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindWidget(name));
    }
    engine::ui::Widget* FindWidget(std::string_view name) const;
    /// Replaces the click listeners of the button named `name` with `handler`.
    engine::ui::Button* Wire(std::string_view name, std::function<void()> handler) const;
    /// The click sound, then Close.
    void ClickAndClose();
    /// The click sound every button of the menus makes first.
    void PlayClick() const;

private:
    engine::Routine DestroyPopup();
    /// The end of a close: `onClose`, then hidden.
    void Finish();

    engine::Handle<PopupManager> manager_;
    engine::Handle<engine::ui::Canvas> canvas_;
    bool isClosing_ = false;
};

}  // namespace slowshot
