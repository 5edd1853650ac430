/*
 * Builds the game scene's menu and HUD and connects them to the rest of the game. Awake loads the
 * texts and the widget layout, which Start relies on to fill labels, wire buttons and subscribe to
 * user saves; OnDisable ends that subscription. Clicks reach handlers that check the run state
 * where it matters and open screens through OpenScreen, which falls back to a coming-soon popup.
 * Saved user data returns to the screen through OnRefreshItem. Widgets are found by name, and a
 * lookup can give null.
 */
#include "game/game_scene.h"

#include <string>

#include "common/i_game_manager.h"
#include "common/sound_names.h"
#include "common/this_platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "meta/config_data_manager.h"
#include "meta/current_user.h"
#include "ui/button_custom.h"
#include "ui/popups/popup_warning.h"
#include "ui/screen_layout.h"

namespace slowshot {
namespace {

constexpr std::string_view kDailyGiftCollectedKey = "dailygift.collected";
constexpr int kLastGiftDay = 7;
// Design units the bars move on a tall screen (its notch) and inset on a very wide one.
constexpr float kTallTopOffset = 80.0f;
constexpr float kTallBottomOffset = -20.0f;
constexpr float kWideSideInset = 80.0f;

/// The interface's texts, read once per process into the interface system's table.
void LoadStrings() {
    engine::ui::StringTable& table = engine::ui::UiSystem::Get().strings();
    // A filled table means an earlier scene has loaded it. A failed load leaves it empty, so the
    // next scene tries again.
    if (table.size() > 0) return;
    auto loaded = engine::ui::StringTable::Load(GameScene::kStringsPath);
    if (!loaded.ok()) {
        engine::Log::Error("GameScene: " + loaded.error + "; labels show their own words");
        return;
    }
    table = std::move(*loaded.value);
}

}  // namespace

void GameScene::Awake() {
    BaseScene::Awake();
    LoadStrings();
    LoadLayout();
}

void GameScene::LoadLayout() {
    auto& object = engine::GameObject::Create("GameSceneUI");
    object.transform().SetParent(&transform());
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas_ = &canvas;
    ScreenLayout layout = LoadScreenLayout(kLayoutPath, "GameScene", "the menu and HUD are not shown");
    if (!layout.tree) return;
    canvas.SetRoot(std::move(layout.tree));
    canvas.clips().clips = std::move(layout.clips);
    capacityUI.Bind(canvas.root());
    capacityUI.Hide();
    // What every frame moves, found once.
    blackScreen_ = FindWidget("imgBlackScreen");
    tapToPlay_ = FindWidget("objTapToPlay");
    hand_ = FindWidget("imgHand");
    bossFront_ = canvas.root().FindAs<engine::ui::Image>("imgBossHealth");
    bossTrail_ = canvas.root().FindAs<engine::ui::Image>("imgBossHealth2");
}

engine::ui::Widget* GameScene::FindWidget(std::string_view name) const {
    engine::ui::Canvas* c = canvas_.Get();
    return c ? c->root().Find(name) : nullptr;
}

void GameScene::SetActive(std::string_view name, bool active) const {
    if (engine::ui::Widget* w = FindWidget(name)) w->SetActive(active);
}

void GameScene::Play(std::string_view clip) {
    engine::ui::Canvas* c = canvas_.Get();
    if (c && !c->Play(clip)) engine::Log::Warning("GameScene: no clip \"" + std::string(clip) + "\"");
}

void GameScene::Start() {
    ShowStartUpReminders();
    BaseScene::Start();
    const int level = services().user().level();
    if (level == 1) services().analytics().tutorial_begin();
    SetActive("objLockSwitchMode", switchModeLocked());
    if (engine::ui::Widget* black = blackScreen_.Get()) {
        black->SetActive(true);
        black->alpha = 1.0f;
    }
    fadeElapsed_ = 0.0f;
    PlaceForScreenShape();
    if (auto* caption = dynamic_cast<engine::ui::Label*>(FindWidget("txtLevel")))
        caption->SetText("Level " + std::to_string(level));
    WireButtons();
    LockFeatureButtons();
    BuildLevelStrip();
    engine::Handle<GameScene> self(this);
    // onSaved belongs to the class, not to this scene, and can outlive it: the handle guards
    // against a late call, and OnDisable removes the entry by the value kept here.
    savedSubscription_ = CurrentUser::onSaved.Add([self] {
        if (GameScene* s = self.Get()) s->OnRefreshItem();
    });
    subscribed_ = true;
    // The subscription reports later saves only, so the first values are filled in here.
    OnRefreshItem();
    engine::Log::Info("TIME LOAD SCENE = " + std::to_string(engine::Time::realtimeSinceStartup()));
}

// Shows up to two popups in turn, the daily gift and then finished missions, and calls SetInit
// when the last one closes, or at once when there is nothing to show. Chaining them by close
// callbacks keeps the two from overlapping. Tablets skip both.
void GameScene::ShowStartUpReminders() {
    Services& s = services();
    if (ThisPlatform::IsTablet()) {
        SetInit();
        return;
    }
    // Limits the gift popup to arrivals from the splash screen and to players on level 2; the
    // missions popup has no such limit.
    const bool firstScene = lastSceneName == SceneName::SplashScreen || s.user().level() == 2;
    const bool giftWaiting = DailyGiftWaiting();
    engine::Handle<GameScene> self(this);
    // Copied into the gift popup's close callback, so it outlives this call and holds a handle
    // instead of the scene itself.
    auto missionsThenInit = [self] {
        GameScene* scene = self.Get();
        if (!scene) return;
        if (scene->services().dailyQuests().HasCompletedQuest() &&
            scene->services().popups().CanOpen(ToString(PopupID::PopupDailyMission))) {
            scene->services().popups().OpenPopup(ToString(PopupID::PopupDailyMission), {.onClose = [self] {
                                                     if (GameScene* g = self.Get()) g->SetInit();
                                                 }});
        } else {
            scene->SetInit();
        }
    };
    if (firstScene && giftWaiting && s.popups().CanOpen(ToString(PopupID::PopupDailyGift))) {
        s.popups().OpenPopup(ToString(PopupID::PopupDailyGift), {.onClose = missionsThenInit});
    } else {
        missionsThenInit();
    }
}

// The gift waits while it is uncollected, its feature is open and the day number is at most 7: day
// 7 still counts, day 8 does not. A preference that was never written reads as 0, which means
// uncollected.
bool GameScene::DailyGiftWaiting() const {
    Services& s = services();
    return engine::Preferences::Store().GetInt(kDailyGiftCollectedKey, 0) == 0 &&
           s.user().GetItem(ItemID::DAY) <= kLastGiftDay && s.config().IsDailyGiftUnlocked();
}

void GameScene::PlaceForScreenShape() {
    const auto& device = engine::Device::Current();
    if (engine::ui::Widget* bottom = FindWidget("BottomSafe"))
        bottom->rect.position.y = ThisPlatform::IsTallScreen() ? kTallBottomOffset : 0.0f;
    // A very wide phone held sideways has its notch at a side: keep the buttons clear of it.
    const bool wide =
        device.screenHeight > 0 &&
        static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight) >= 2.1f;
    // A 2400 x 1080 screen has a ratio of 2.22, so these widths become -80; 1920 x 1080 has 1.78
    // and gets 0.
    for (std::string_view name : {"TopSafe", "Menu", "HUD"})
        if (engine::ui::Widget* w = FindWidget(name)) w->rect.size.x = wide ? -kWideSideInset : 0.0f;
}

void GameScene::WireButtons() {
    engine::Handle<GameScene> self(this);
    // Binds one button to one member function. A name that is missing from the layout, or is not a
    // button, is logged and skipped, so the remaining buttons are still wired.
    auto wire = [&](std::string_view name, void (GameScene::*handler)()) {
        auto* button = dynamic_cast<engine::ui::Button*>(FindWidget(name));
        if (!button) {
            engine::Log::Warning("GameScene: no button '" + std::string(name) + "'");
            return;
        }
        button->SetOnClick([self, handler] {
            if (GameScene* s = self.Get()) (s->*handler)();
        });
    };
    wire("btnMissions", &GameScene::OnMissions);
    wire("btnOutfits", &GameScene::OnOutfits);
    wire("btnWeapons", &GameScene::OnWeapons);
    wire("btnSetting", &GameScene::OnSetting);
    wire("btnDailyGift", &GameScene::OnDailyGift);
    wire("btnPause", &GameScene::OnPause);
    wire("btnLeaderBoard", &GameScene::OnLeaderBoard);
    wire("btnSwitchMode", &GameScene::OnSwitchMode);
    // The counters and the shop button open the shop without a close callback.
    for (std::string_view shop : {"btnCoin", "btnGem", "btnShop"}) wire(shop, &GameScene::OpenShop);
}

void GameScene::LockFeatureButtons() {
    const FeatureUnlockConfig* config = ConfigDataManager::Instance().GetFeatureUnlockConfig();
    // A button whose look or use depends on a feature needs a row here; the name must match the
    // layout, or the target button is null.
    const std::pair<std::string_view, FeatureID> features[] = {
        {"btnMissions", FeatureID::Missions}, {"btnOutfits", FeatureID::Outfits},
        {"btnWeapons", FeatureID::Weapons},   {"btnDailyGift", FeatureID::DailyGift},
        {"btnShop", FeatureID::Shop},         {"btnLeaderBoard", FeatureID::LeaderBoard}};
    for (const auto& [name, feature] : features) {
        ButtonCustom custom;
        custom.featureID = feature;
        custom.targetButton = dynamic_cast<engine::ui::Button*>(FindWidget(name));
        custom.Start(config, services().profile().gameMode(), services().user().level());
    }
}

void GameScene::OnDisable() {
    isInit = false;
    // Start may not have run, and then there is no subscription to remove; the flag also keeps a
    // second disable from removing it twice.
    if (subscribed_) CurrentUser::onSaved.Remove(savedSubscription_);
    subscribed_ = false;
}

// Both conditions are needed: a player below kSwitchModeLevel who is already in another mode can
// still open the screen and switch back.
bool GameScene::switchModeLocked() const {
    return services().user().level() < kSwitchModeLevel &&
           services().profile().gameMode() == GameMode::Normal;
}

// Runs from Start and again on each onSaved call, which does not say what changed, so it rewrites
// the bar's position, both warning marks and both counters every time.
void GameScene::OnRefreshItem() {
    Services& s = services();
    if (engine::ui::Widget* top = FindWidget("TopSafe"))
        top->rect.position.y = ThisPlatform::IsTallScreen() ? kTallTopOffset : 0.0f;
    const bool giftWaiting = DailyGiftWaiting();
    SetActive("objWarningDailyGift", giftWaiting);
    SetActive("objWarningDailyMission", s.dailyQuests().HasCompletedQuest());
    if (auto* coins = dynamic_cast<engine::ui::Label*>(FindWidget("txtCoin")))
        coins->SetText(std::to_string(s.user().GetItem(ItemID::COIN)));
    if (auto* gems = dynamic_cast<engine::ui::Label*>(FindWidget("txtGem")))
        gems->SetText(std::to_string(s.user().GetItem(ItemID::GEM)));
}

bool GameScene::Running() const {
    const IGameManager* gm = scene().gameManager.Get();
    return gm && gm->State() == GameState::Running;
}

PopupID GameScene::ScreenOrComingSoon(PopupID wanted) const {
    return services().popups().CanOpen(ToString(wanted)) ? wanted : PopupID::PopupComingSoon;
}

// When the wanted screen cannot open, the coming-soon popup takes its place and the caller's
// callbacks are dropped, so an onClose passed in does not run.
void GameScene::OpenScreen(PopupID id, bool sync, PopupCallbacks callbacks) {
    const PopupID shown = ScreenOrComingSoon(id);
    IPopups& popups = services().popups();
    if (shown != id) {
        popups.OpenPopup(ToString(shown));
        return;
    }
    if (sync)
        popups.OpenSyncPopup(ToString(id), std::move(callbacks), 1.0f);
    else
        popups.OpenPopup(ToString(id), std::move(callbacks));
}

void GameScene::OnMissions() {
    if (Running()) return;
    // The day check comes before the screen opens, so missions whose time has run out are replaced
    // before they are shown. The cast is needed because the check is a method of GameManager, not
    // of the interface.
    if (auto* gm = dynamic_cast<GameManager*>(scene().gameManager.Get())) gm->OnCheckDailyMission();
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupDailyMission, false);
}

void GameScene::OnOutfits() {
    if (Running()) return;
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupOutfit, true);
}

void GameScene::OnWeapons() {
    if (Running()) return;
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupWeapon, true);
}

// Has no Running check, unlike the missions, outfits and weapons screens, so settings can open
// during a run.
void GameScene::OnSetting() {
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupSetting, false);
}

void GameScene::OnDailyGift() {
    if (Running()) return;
    // Rolls the gift day over first, so the screen opens on the new day's state.
    if (auto* gm = dynamic_cast<GameManager*>(scene().gameManager.Get())) gm->OnCheckDailyGift();
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupDailyGift, false);
}

// The popup is asked for in any state, but the change to Pause is made only from Running.
void GameScene::OnPause() {
    Services& s = services();
    s.audio().PlaySound(sounds::ButtonClick);
    // Through ChangeState, so that the pause's begin action stops time.
    if (IGameManager* game = scene().gameManager.Get(); game && game->State() == GameState::Running)
        game->ChangeState(GameState::Pause);
    OpenScreen(PopupID::PopupPause, false);
}

void GameScene::OnLeaderBoard() {
    if (Running()) return;
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupLeaderBoard, true);
}

void GameScene::OnShop(std::function<void()> closeCallback) {
    services().audio().PlaySound(sounds::ButtonClick);
    OpenScreen(PopupID::PopupShop, true, {.onClose = std::move(closeCallback)});
}

void GameScene::OnSwitchMode() {
    if (switchModeLocked()) {
        // The level in this text is written out by hand, so a change to kSwitchModeLevel does not
        // reach it.
        OnShowWarning("Pass level 45 to unlock this feature!", "Warning");
        return;
    }
    OpenScreen(PopupID::PopupSwitchMode, false);
}

// The texts can be set only once the popup's component exists, so they move into the onOpened
// callback, which keeps them alive after this call returns.
void GameScene::OnShowWarning(std::string desc, std::string title, std::function<void()> onClose) {
    services().popups().OpenPopup(
        ToString(PopupID::PopupWarning),
        {.onOpened =
             [desc = std::move(desc), title = std::move(title)](engine::Component& c) {
                 if (auto* warning = dynamic_cast<PopupWarning*>(&c)) warning->OnSetText(desc, title);
             },
         .onClose = std::move(onClose)});
}

// Paints one flat colour over the whole screen. The size is read on each call, so a change of
// screen size is followed at the next draw.
void GameScene::Draw(engine::RenderList& list) {
    const auto& d = engine::Device::Current();
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    const engine::Vec2 sky[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    list.Polygon(sky, {58, 92, 128, 255}, -1000, engine::DrawSpace::Screen);
}

}  // namespace slowshot
