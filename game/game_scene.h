#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/hud.h"
#include "common/multicast.h"
#include "common/services/popups.h"
#include "engine/core/object.h"
#include "game/base_scene.h"
#include "ui/boss_health_bar.h"
#include "ui/capacity_ui.h"
#include "ui/popup_id.h"

namespace engine::ui {
class Canvas;
class Image;
class Label;
class Widget;
}  // namespace engine::ui

namespace slowshot {

/// Controller of the game scene, where every attempt at a level happens: the main menu while the
/// player waits to tap, the HUD during play (level caption, checkpoint pips, magazine, boss bar,
/// pause, tutorial hints), the start-up reminders, and the entry points gameplay calls (IHud).
/// The layout is data ("UI/GameScene"); the clips "MenuHide", "MenuShow", "TopShow", "TopHide"
/// and "BossFight" are its contract.
class GameScene : public BaseScene, public IHud {
public:
    GameScene() : BaseScene(SceneName::SampleScene) {}

    static constexpr std::string_view kLayoutPath = "UI/GameScene";
    static constexpr std::string_view kStringsPath = "UI/Strings";
    /// The level from which the mode switch opens in Normal.
    static constexpr int kSwitchModeLevel = 45;
    static constexpr float kFadeInSeconds = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Draw(engine::RenderList& list) override;

    // IHud
    bool isReadyToPlay() const override;
    void SetTapToPlayActive(bool active) override;
    void SetLevelCaptionActive(bool active) override;
    void MenuHide() override;
    void TopShow() override;
    void TopHide() override;
    void OnUpdateLevelProgress() override;
    void OnShowAllProgress() override;
    void OnDisableLevelProgress() override;
    bool isShowTutorial() const override { return isShowTutorial_; }
    void OnShowTutorial(TutorialHint hint = TutorialHint::Shoot) override;
    void OnEndTutorial() override;
    void ShowCapacity(int capacity) override { capacityUI.Show(capacity); }
    void ReloadCapacity(int capacity) override { capacityUI.ShowUp(capacity); }
    void CapacityDown(int capacity) override { capacityUI.ShowDown(capacity); }
    void ShowBossFight() override;
    void OnBossHpProgress(float currentHealth, float health) override;
    float HPBoss() const override { return bossBar_.front(); }

    void MenuShow();

    // Menu buttons.
    void OnMissions();
    void OnOutfits();
    void OnWeapons();
    void OnSetting();
    void OnDailyGift();
    /// The HUD pause button: pauses a running game, then opens the pause screen in any state.
    void OnPause();
    void OnLeaderBoard();
    /// The coin and gem counters and the shop button; `closeCallback` runs when the shop closes.
    void OnShop(std::function<void()> closeCallback = {});
    void OnSwitchMode();
    /// The shop with nothing to run when it closes (the counters' and the shop button's handler).
    void OpenShop() { OnShop(); }
    /// Opens the warning popup with `title` and `desc`; `onClose` runs when it closes.
    void OnShowWarning(std::string desc, std::string title, std::function<void()> onClose = {});

    /// The counters, the attention dots and the top bar's place, after every change of the items.
    void OnRefreshItem();

    /// The start-up reminders are done: the player may start.
    bool isInit = false;
    /// The magazine display (`CapacityUI`).
    CapacityUI capacityUI;

    engine::ui::Canvas* canvas() const { return canvas_.Get(); }
    /// Whether the mode-switch padlock shows.
    bool switchModeLocked() const;
    /// The black overlay's opacity.
    float blackScreenAlpha() const;
    /// The popup a menu button opens, or PopupComingSoon while the game has no screen for it.
    PopupID ScreenOrComingSoon(PopupID wanted) const;

private:
    void LoadLayout();
    /// The checkpoint pips: those passed lit, or every one with `allPassed`.
    void ShowProgress(bool allPassed);
    void WireButtons();
    /// Menu buttons of features the player has not reached yet wear a padlock and take no press.
    void LockFeatureButtons();
    void PlaceForScreenShape();
    void ShowStartUpReminders();
    /// Today's gift is there to take: not collected, a day of the seven left, the feature open.
    bool DailyGiftWaiting() const;
    void BuildLevelStrip();
    void SetInit() { isInit = true; }
    bool Running() const;
    /// Opens `id` (or the coming-soon notice); `sync` opens it behind the loading indicator.
    void OpenScreen(PopupID id, bool sync, PopupCallbacks callbacks = {});
    void Play(std::string_view clip);
    engine::ui::Widget* FindWidget(std::string_view name) const;
    void SetActive(std::string_view name, bool active) const;

    engine::Handle<engine::ui::Canvas> canvas_;
    engine::Handle<engine::ui::Widget> blackScreen_;
    engine::Handle<engine::ui::Widget> tapToPlay_;
    engine::Handle<engine::ui::Widget> hand_;
    engine::Handle<engine::ui::Image> bossFront_;
    engine::Handle<engine::ui::Image> bossTrail_;
    BossHealthBar bossBar_;
    bool isShowTutorial_ = false;
    float fadeElapsed_ = 0.0f;
    float pulse_ = 0.0f;
    Multicast<>::Id savedSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace slowshot
