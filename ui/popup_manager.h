#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/scene_context.h"
#include "common/services/popups.h"
#include "engine/core/component.h"
#include "ui/popup.h"
#include "ui/popup_id.h"
#include "ui/popup_template.h"

namespace slowshot {

/// The one popup layer of the process: loads each popup's template on first use (or the listed
/// ones during start-up), keeps one instance of each, opens, stacks and closes them, and owns the
/// back key. Lives on an object kept across scene loads; each game scene hands it its context.
///
/// Stacking: the popups showing are ordered by when they were opened; the last opened draws on
/// top and is the one the back key closes.
class PopupManager : public engine::Component, public IPopups {
public:
    explicit PopupManager(std::shared_ptr<Services> services) : services_(std::move(services)) {}

    /// The popups the start-up preload makes.
    std::vector<PopupID> preInstantsPopups;
    /// The start-up preload has finished.
    bool isInit = false;
    /// The version text the settings show (the splash scene's label); empty when unset.
    std::function<std::string()> versionLabel;
    /// Canvas order of the lowest popup; each popup above draws one higher.
    static constexpr int kFirstSortOrder = 100;

    // IPopups
    engine::Routine OnPreLoadPopup() override;
    void ShowPopupUpdateGame(std::function<void()> onClosed) override;
    void OnSetupCamera(std::shared_ptr<const SceneContext> scene) override;
    bool hasPopup() const override;
    void CloseCurrentPopup() override;
    void OpenPopup(std::string_view popupId, PopupCallbacks callbacks = {}) override;
    void OpenSyncPopup(std::string_view popupId, PopupCallbacks callbacks = {}, float delay = 1.0f) override;
    void OnClosePopup(std::string_view popupId) override;
    bool CanOpen(std::string_view popupId) const override;
    bool CanOpenEndGameSpin() const override { return false; }

    /// Opens `id` at once, loading its template now if needed; the popup, or null when it has no
    /// screen (then `callbacks.onClose` has run already).
    Popup* OpenPopup(PopupID id, PopupCallbacks callbacks = {});
    void OpenSyncPopup(PopupID id, PopupCallbacks callbacks, float delay);
    void OnClosePopup(PopupID id);
    /// The loaded instance of `id`, or null.
    Popup* GetPopup(PopupID id) const;
    /// The popups showing, bottom first.
    std::vector<Popup*> Showing() const;
    /// The topmost showing popup, or null.
    Popup* Top() const;

    /// The current game scene, or null before the first one.
    const SceneContext* scene() const { return scene_.get(); }
    Services& services() const { return *services_; }

    /// The back key: pauses a run, closes the top popup, or offers to quit from the menu.
    void OnBackKey();
    void LateUpdate() override;

private:
    struct Loading {
        bool done = false;
    };
    Popup* Instantiate(const PopupTemplate& t);
    Popup* LoadNow(PopupID id);
    /// `id` has no screen: logged once; its close listener runs so the flow goes on.
    void Missing(PopupID id, const std::string& why, PopupCallbacks& callbacks);
    void Show(Popup& popup, PopupCallbacks callbacks);
    void MoveToTop(Popup& popup);
    void Restack();
    engine::Routine IEOpenSync(PopupID id, PopupCallbacks callbacks, float delay);
    IGameManager* game() const;

    std::shared_ptr<Services> services_;
    std::shared_ptr<const SceneContext> scene_;
    std::vector<engine::Handle<Popup>> popups_;  // load order
    std::vector<engine::Handle<Popup>> order_;   // stacking: last on top
    std::map<PopupID, std::shared_ptr<Loading>> loading_;
    std::set<PopupID> missing_;
    /// Whether each popup's template file exists, read from the disk on first need.
    bool HasTemplateFile(PopupID id) const;
    mutable std::array<bool, kPopupIDCount> templateFileChecked_{};
    mutable std::array<bool, kPopupIDCount> templateFile_{};
};

}  // namespace slowshot
