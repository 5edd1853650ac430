/*
 * Turns popup ids into instances, shows and stacks them, and answers the back key. OpenPopup loads
 * a template within the call, while OpenSyncPopup starts IEOpenSync, which loads across frames
 * behind PopupLoading; both finish in Show, which registers the listeners, runs OnShow and puts
 * the popup on top. popups_ and order_ hold handles to the same instances, and hidden ones stay in
 * both for reuse. When a popup cannot be opened, the caller's onClose still runs, so a flow
 * waiting for it continues.
 */
#include "ui/popup_manager.h"

#include <algorithm>

#include "common/i_game_manager.h"
#include "common/pause_screen.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "ui/popup_factory.h"

namespace slowshot {
namespace {

// Logs an unknown name but runs no callback: the callers that take callbacks run onClose
// themselves.
std::optional<PopupID> Named(std::string_view name) {
    auto id = ParsePopupID(name);
    if (!id) engine::Log::Error("PopupManager: no popup is called '" + std::string(name) + "'");
    return id;
}

}  // namespace

// Also finds hidden instances. A handle whose popup is gone gives null and is skipped.
Popup* PopupManager::GetPopup(PopupID id) const {
    for (const auto& h : popups_)
        if (Popup* p = h.Get(); p && p->popupID == id) return p;
    return nullptr;
}

std::vector<Popup*> PopupManager::Showing() const {
    std::vector<Popup*> out;
    for (const auto& h : order_)
        if (Popup* p = h.Get(); p && p->showing()) out.push_back(p);
    return out;
}

Popup* PopupManager::Top() const {
    // The back of order_ is the top. Hidden popups keep their place in it, so showing() has to be
    // checked too.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (Popup* p = it->Get(); p && p->showing()) return p;
    return nullptr;
}

bool PopupManager::hasPopup() const { return Top() != nullptr; }

bool PopupManager::HasTemplateFile(PopupID id) const {
    // Asked every frame by flows that wait for screens still to come: the disk is asked once.
    const auto i = static_cast<size_t>(id);
    // The id indexes the arrays directly, so it must be a real enum member.
    if (!templateFileChecked_[i]) {
        templateFileChecked_[i] = true;
        templateFile_[i] = engine::Assets::Exists(
            std::string(PopupTemplateLoad::kPath) + std::string(ToString(id)), ".json");
    }
    return templateFile_[i];
}

bool PopupManager::CanOpen(std::string_view popupId) const {
    auto id = ParsePopupID(popupId);
    // Parsed without Named, so asking about an unknown name logs nothing. An id in missing_ is
    // refused even if its file exists, as with a broken template.
    if (!id || missing_.contains(*id)) return false;
    return GetPopup(*id) || HasTemplateFile(*id);
}

Popup* PopupManager::Instantiate(const PopupTemplate& t) {
    auto& object = engine::GameObject::Create(std::string(ToString(t.popupID)));
    object.SetActive(false);  // templates are stored hidden; OnShow shows them
    object.transform().SetParent(&gameObject().transform());
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRoot(t.BuildTree());
    canvas.clips().clips = t.clips;
    Popup& popup = AddPopupComponent(object, t.popupID);
    popup.popupID = t.popupID;
    popup.isPopupGameWin = t.isPopupGameWin;
    // Attach has to come before OnCreated, which finds and wires widgets through the canvas handle
    // set here.
    popup.Attach(*this, canvas);
    popup.OnCreated();
    popups_.emplace_back(&popup);
    // Enters the stack while still hidden; Show moves it to the top later.
    order_.emplace_back(&popup);
    Restack();
    return &popup;
}

Popup* PopupManager::LoadNow(PopupID id) {
    if (missing_.contains(id)) return nullptr;
    std::string error;
    auto t = PopupTemplateLoad::LoadNow(id, &error);
    if (!t) {
        // Empty callbacks on purpose: OpenPopup runs the caller's onClose when this returns null,
        // and passing the real ones would run it twice.
        PopupCallbacks none;
        Missing(id, error, none);
        return nullptr;
    }
    return Instantiate(*t);
}

void PopupManager::Missing(PopupID id, const std::string& why, PopupCallbacks& callbacks) {
    // insert reports true for a new id only, so repeated requests log one line.
    if (missing_.insert(id).second) {
        // A screen still to come is a developer note; a template that is there but broken is an error.
        const std::string line = "PopupManager: " + std::string(ToString(id)) + " cannot open: " + why;
        if (HasTemplateFile(id))
            engine::Log::Error(line);
        else
            engine::Log::Info(line);
    }
    // Outside the check above, so repeated requests still get their onClose.
    if (callbacks.onClose) callbacks.onClose();
}

void PopupManager::Show(Popup& popup, PopupCallbacks callbacks) {
    if (popup.showing() && popup.isClosing()) {
        // Opened again while its close plays: the close is called off and this showing begins.
        popup.CancelClose();
        // The popup stays active through a called-off close, so OnDisable does not drop the
        // previous showing's listeners; without this they would fire for the new one.
        popup.onOpen.RemoveAllListeners();
        popup.onClose.RemoveAllListeners();
    }
    // Runs while a hidden popup is still hidden, so the caller can set it up before OnShow
    // activates it and raises onOpen.
    if (callbacks.onOpened) callbacks.onOpened(popup);
    if (callbacks.onOpen) popup.onOpen.AddListener(std::move(callbacks.onOpen));
    if (callbacks.onClose) popup.onClose.AddListener(std::move(callbacks.onClose));
    popup.OnShow();
    MoveToTop(popup);
}

void PopupManager::MoveToTop(Popup& popup) {
    // Removing the old entry first keeps one per popup, and dead handles go as well. With A, B, C
    // stacked, showing A gives B, C, A, drawn at 100, 101 and 102.
    std::erase_if(order_, [&](const auto& h) { return !h || h.Is(&popup); });
    order_.emplace_back(&popup);
    Restack();
}

void PopupManager::Restack() {
    int order = kFirstSortOrder;
    for (const auto& h : order_)
        if (Popup* p = h.Get())
            if (engine::ui::Canvas* c = p->canvas()) c->sortOrder = order++;
}

Popup* PopupManager::OpenPopup(PopupID id, PopupCallbacks callbacks) {
    Popup* popup = GetPopup(id);
    if (!popup) popup = LoadNow(id);
    if (!popup) {
        // LoadNow said why; the flow waiting for this popup goes on.
        if (callbacks.onClose) callbacks.onClose();
        return nullptr;
    }
    // A popup already open keeps its listeners and place; the new callbacks are not registered.
    // One that is closing goes on to Show and is opened again.
    if (popup->showing() && !popup->isClosing()) return popup;
    Show(*popup, std::move(callbacks));
    return popup;
}

void PopupManager::OpenPopup(std::string_view popupId, PopupCallbacks callbacks) {
    if (auto id = Named(popupId)) {
        OpenPopup(*id, std::move(callbacks));
    } else if (callbacks.onClose) {
        callbacks.onClose();
    }
}

void PopupManager::OpenSyncPopup(PopupID id, PopupCallbacks callbacks, float delay) {
    StartCoroutine(IEOpenSync(id, std::move(callbacks), delay));
}

void PopupManager::OpenSyncPopup(std::string_view popupId, PopupCallbacks callbacks, float delay) {
    if (auto id = Named(popupId)) {
        OpenSyncPopup(*id, std::move(callbacks), delay);
    } else if (callbacks.onClose) {
        callbacks.onClose();
    }
}

engine::Routine PopupManager::IEOpenSync(PopupID id, PopupCallbacks callbacks, float delay) {
    bool indicator = false;
    // The popup exists as soon as Instantiate returns, but its loading_ entry stays through the
    // delay, so a request made during the delay also joins the wait.
    if (!GetPopup(id) || loading_.contains(id)) {
        indicator = true;
        OpenPopup(PopupID::PopupLoading);
        if (auto it = loading_.find(id); it != loading_.end()) {
            // A second request while the first still loads: wait for that load, make no copy.
            // A named wait: GCC 12 destroys a temporary awaited with a capturing lambda twice.
            engine::Until loaded{[joined = it->second] { return joined->done; }};
            co_await std::move(loaded);
        } else {
            // Shared ownership lets joined requests still read `done` after the map entry is
            // erased.
            auto state = std::make_shared<Loading>();
            loading_[id] = state;
            PopupTemplateLoad load(id);
            while (!load.Step()) co_await engine::NextFrame{};
            if (load.result()) {
                Instantiate(*load.result());
                // Real seconds: a paused game (time scale 0) still gets its screen.
                co_await engine::RealSeconds{delay};
            }
            // Set after a failed load too, or joined requests would wait forever. They then find
            // no popup and report it through Missing.
            state->done = true;
            loading_.erase(id);
            if (!load.result()) {
                OnClosePopup(PopupID::PopupLoading);
                Missing(id, load.error(), callbacks);
                co_return;
            }
        }
    }
    // Looked up by id after the waits, since another routine may have made, shown or destroyed the
    // popup meanwhile.
    Popup* popup = GetPopup(id);
    if (!popup) {
        if (indicator) OnClosePopup(PopupID::PopupLoading);
        Missing(id, "its template did not load", callbacks);
        co_return;
    }
    if (popup->showing() && !popup->isClosing()) {
        if (indicator) OnClosePopup(PopupID::PopupLoading);
        co_return;
    }
    // The loading screen closes from onOpen, once the popup is active, so it covers the wait up to
    // that point. The handle guards against the manager being gone by then.
    if (indicator) {
        auto userOpen = std::move(callbacks.onOpen);
        engine::Handle<PopupManager> self(this);
        callbacks.onOpen = [self, userOpen] {
            if (PopupManager* m = self.Get()) m->OnClosePopup(PopupID::PopupLoading);
            if (userOpen) userOpen();
        };
    }
    Show(*popup, std::move(callbacks));
}

void PopupManager::OnClosePopup(PopupID id) {
    if (Popup* p = GetPopup(id); p && p->showing()) p->Close();
}

void PopupManager::OnClosePopup(std::string_view popupId) {
    if (auto id = Named(popupId)) OnClosePopup(*id);
}

void PopupManager::CloseCurrentPopup() {
    Popup* top = Top();
    if (!top || top->isPopupGameWin || top->isClosing()) return;
    // In the base class the second close, 0.1 s later, returns at once while the first is still
    // playing its 0.7 s clip.
    top->Close();
    top->StartCoroutine(top->IEClose());
}

engine::Routine PopupManager::OnPreLoadPopup() {
    for (PopupID id : preInstantsPopups) {
        if (GetPopup(id)) continue;
        PopupTemplateLoad load(id);
        while (!load.Step()) co_await engine::NextFrame{};
        if (load.result()) {
            Instantiate(*load.result());
        } else if (missing_.insert(id).second) {
            // A failed template is logged and skipped; the rest of the list still loads.
            engine::Log::Error("PopupManager: " + std::string(ToString(id)) +
                               " cannot open: " + load.error());
        }
    }
    // Set even after failures, because LateUpdate ignores the back key until then.
    isInit = true;
}

void PopupManager::ShowPopupUpdateGame(std::function<void()> onClosed) {
    OpenPopup(PopupID::PopupUpdateGame,
              PopupCallbacks{.onOpened = {}, .onOpen = {}, .onClose = std::move(onClosed)});
}

void PopupManager::OnSetupCamera(std::shared_ptr<const SceneContext> scene) {
    scene_ = std::move(scene);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (Popup* p = it->Get(); p && p->showing()) {
            // Stops pending close routines first, so none can raise onClose after the scene
            // change. Deactivating then drops the listeners through OnDisable.
            p->CancelClose();
            p->gameObject().SetActive(false);  // hidden without raising onClose
        }
}

IGameManager* PopupManager::game() const { return scene_ ? scene_->gameManager.Get() : nullptr; }

void PopupManager::OnBackKey() {
    IGameManager* gm = game();
    if (!gm) {
        // Before a game scene (the pre-loading scene): only a popup showing closes.
        if (hasPopup()) CloseCurrentPopup();
        return;
    }
    const GameState state = gm->State();
    // Running is tested first, so during a run the key pauses even when a popup is showing.
    if (state == GameState::Running) {
        PauseIntoPauseScreen(scene_->gameManager, *this);
    } else if (state == GameState::Pause && hasPopup()) {
        // A screen the back key may not close keeps the game paused under it.
        if (Top()->isPopupGameWin) return;
        CloseCurrentPopup();
        // The state is read again because a popup without clips runs its close listeners inside
        // the call above, and they may have changed it.
        if (gm->State() == GameState::Pause) gm->ChangeState(GameState::Running);
    } else if (hasPopup()) {
        CloseCurrentPopup();
    } else if (state == GameState::Start) {
        OpenPopup(PopupID::PopupQuitGame);
    }
}

void PopupManager::LateUpdate() {
    if (isInit && engine::Input::GetBackKeyDown()) OnBackKey();
}

}  // namespace slowshot
