#include "ui/popup.h"

#include <exception>

#include "common/sound_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "ui/popup_manager.h"

namespace slowshot {

void Popup::Attach(PopupManager& manager, engine::ui::Canvas& canvas) {
    manager_ = &manager;
    canvas_ = &canvas;
}

bool Popup::showing() const { return gameObject().activeSelf(); }

bool Popup::hasAnimator() const {
    const engine::ui::Canvas* c = canvas_.Get();
    return c && (c->clips().Has("Open") || c->clips().Has("Close"));
}

const SceneContext* Popup::scene() const {
    const PopupManager* m = manager_.Get();
    return m ? m->scene() : nullptr;
}

Services& Popup::services() const { return manager_->services(); }

IGameManager* Popup::gameManager() const {
    const SceneContext* s = scene();
    return s ? s->gameManager.Get() : nullptr;
}

engine::ui::Widget* Popup::FindWidget(std::string_view name) const {
    engine::ui::Canvas* c = canvas_.Get();
    engine::ui::Widget* w = c ? c->root().Find(name) : nullptr;
    if (!w) engine::Log::Warning(std::string(ToString(popupID)) + ": no widget '" + std::string(name) + "'");
    return w;
}

engine::ui::Button* Popup::Wire(std::string_view name, std::function<void()> handler) const {
    auto* button = Find<engine::ui::Button>(name);
    if (!button) return nullptr;
    button->SetOnClick(std::move(handler));
    return button;
}

void Popup::PlayClick() const { services().audio().PlaySound(sounds::ButtonClick); }

void Popup::ClickAndClose() {
    PlayClick();
    Close();
}

void Popup::OnShow() {
    gameObject().SetActive(true);
    isClosing_ = false;
    onOpen.Invoke();
    if (engine::ui::Canvas* c = canvas_.Get()) c->Play("Open");
}

void Popup::Close() {
    if (isClosing_ || !showing()) return;
    isClosing_ = true;
    if (skipClose) return;
    if (hasAnimator()) {
        Hide();
        StartCoroutine(DestroyPopup());
        return;
    }
    Finish();
}

void Popup::Hide() {
    if (engine::ui::Canvas* c = canvas_.Get()) c->Play("Close");
}

engine::Routine Popup::IEClose() {
    co_await engine::RealSeconds{0.1f};
    Close();
}

engine::Routine Popup::DestroyPopup() {
    co_await engine::RealSeconds{kCloseSeconds};
    Finish();
}

void Popup::Finish() {
    // Nothing a listener throws may leave the popup half closed.
    try {
        onClose.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(ToString(popupID)) + ": a close listener failed: " + e.what());
    }
    // A listener that showed this popup again (a warning after a warning) keeps it shown.
    if (isClosing_) gameObject().SetActive(false);
}

void Popup::CancelClose() {
    // Every routine, not only the close: CloseCurrentPopup's second close 0.1 s later would
    // otherwise close the showing that follows.
    StopAllCoroutines();
    isClosing_ = false;
}

void Popup::OnDisable() {
    // Listeners belong to one showing; the engine stops the popup's routines with it.
    onOpen.RemoveAllListeners();
    onClose.RemoveAllListeners();
    isClosing_ = false;
}

}  // namespace slowshot
