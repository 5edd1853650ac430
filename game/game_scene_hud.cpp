/*
 * Runs the game screen while a level is played. Calls from gameplay switch layout widgets on and
 * off by name, play clips, or store values in members such as the boss bar. Update then turns that
 * state into what is seen on each frame: the fade from black, the pulsing prompts, the magazine
 * and the boss bar's two fills. The fade also decides when play may start, since isReadyToPlay
 * reads the overlay's opacity that Update lowers.
 */
#include <array>
#include <cmath>
#include <cstdio>

#include "common/input_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/game_scene.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "ui/menu_level_progress.h"
#include "ui/progress_pips.h"

namespace slowshot {
namespace {

constexpr float kReadyBlackAlpha = 0.2f;
const engine::Color kPipAhead{255, 255, 255, 110};
const engine::Color kPipPassed{242, 178, 52, 255};

// Shoot, like a value without a case of its own, leaves the switch and gets the key at the end.
std::string_view HintKey(TutorialHint hint) {
    switch (hint) {
        case TutorialHint::Barrel:
            return "tutorial.barrel";
        case TutorialHint::SpikeTrap:
            return "tutorial.spikeTrap";
        case TutorialHint::ArcherTrap:
            return "tutorial.archerTrap";
        case TutorialHint::Shoot:
            break;
    }
    return "tutorial.shoot";
}

}  // namespace

// A missing or inactive overlay counts as fully clear, which is the state Update leaves once the
// fade is over.
float GameScene::blackScreenAlpha() const {
    const engine::ui::Widget* black = blackScreen_.Get();
    return black && black->active() ? black->alpha : 0.0f;
}

bool GameScene::isReadyToPlay() const {
    return isInit && !services().popups().hasPopup() && blackScreenAlpha() <= kReadyBlackAlpha;
}

void GameScene::SetTapToPlayActive(bool active) { SetActive("objTapToPlay", active); }

void GameScene::SetLevelCaptionActive(bool active) { SetActive("txtLevel", active); }

void GameScene::MenuHide() { Play("MenuHide"); }
void GameScene::MenuShow() { Play("MenuShow"); }
void GameScene::TopShow() { Play("TopShow"); }
void GameScene::TopHide() { Play("TopHide"); }

void GameScene::OnUpdateLevelProgress() { ShowProgress(false); }

void GameScene::OnShowAllProgress() { ShowProgress(true); }

void GameScene::ShowProgress(bool allPassed) {
    const MapManager* maps = scene().maps.Get();
    const Map* map = maps ? maps->currentMap() : nullptr;
    std::array<PipLook, kProgressPips> looks{};
    const bool shown = maps && LayOutProgressPips(maps->total_checkpoint(), maps->current_checkpoint(),
                                                  map && map->isBossMap(), allPassed, looks);
    // Without a map manager the layout call is skipped and shown is false, so the whole bar hides.
    SetActive("objProgress", shown);
    int count = 0;
    for (int i = 0; i < kProgressPips; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "imgProgress%d", i);
        auto* pip = dynamic_cast<engine::ui::Image*>(FindWidget(name));
        // A pip the layout lacks is not counted, so the bar is sized by the pips that really show.
        if (!pip) continue;
        pip->SetActive(looks[i] != PipLook::Hidden);
        pip->color = looks[i] == PipLook::Passed ? kPipPassed : kPipAhead;
        count += looks[i] != PipLook::Hidden;
    }
    // Centre the pips shown in their bar.
    if (engine::ui::Widget* bar = FindWidget("objProgress"))
        bar->rect.size.x = static_cast<float>(std::max(0, count * 30 - 12));
}

void GameScene::OnDisableLevelProgress() { SetActive("objProgress", false); }

void GameScene::OnShowTutorial(TutorialHint hint) {
    // A second hint while one shows is dropped, so each Freeze is paired with one Unfreeze in
    // OnEndTutorial. Head_Shot mode shows no hints.
    if (isShowTutorial_ || services().profile().gameMode() == GameMode::Head_Shot) return;
    isShowTutorial_ = true;
    if (InputManager* input = scene().input.Get()) input->timeScale().Freeze();
    if (auto* text = dynamic_cast<engine::ui::Label*>(FindWidget("txtTutorial")))
        text->SetKey(std::string(HintKey(hint)));
    SetActive("objTutorial", true);
}

void GameScene::OnEndTutorial() {
    if (!isShowTutorial_) return;
    isShowTutorial_ = false;
    if (InputManager* input = scene().input.Get()) input->timeScale().Unfreeze();
    SetActive("objTutorial", false);
}

void GameScene::ShowBossFight() {
    bossBar_.Reset();
    Play("BossFight");
    SetActive("objBossHealth", true);
    // The bar takes the level caption's place at the top.
    SetLevelCaptionActive(false);
}

// Only bossBar_ learns of the hit here; the images follow in Update.
void GameScene::OnBossHpProgress(float currentHealth, float health) { bossBar_.OnHit(currentHealth, health); }

void GameScene::BuildLevelStrip() {
    const MapManager* maps = scene().maps.Get();
    engine::ui::Widget* cells = FindWidget("LevelCells");
    // The strip is built once: when the cells already have children, a later call changes nothing.
    if (!maps || !cells || !cells->children().empty()) return;
    MenuLevelProgress strip;
    strip.Start(*maps);
    const int n = static_cast<int>(strip.cells.size());
    SetActive("LevelStrip", n > 0);
    // Leaving here also keeps the cell width below from dividing by zero.
    if (n == 0) return;
    const float width = strip.levelGroupSize.x;
    const float spacing = strip.layoutSpacing;
    // The gaps come off the width first, then the cells share the rest. A width of 300 with 10
    // cells spaced 6 apart gives (300 - 54) / 10 = 24.6 each.
    const float cellWidth =
        std::max(4.0f, (width - spacing * static_cast<float>(n - 1)) / static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        const MenuLevelProgressCellView& view = strip.cells[i];
        auto& bar = cells->Add<engine::ui::Image>("LevelCell" + std::to_string(i));
        bar.rect.anchorMin = bar.rect.anchorMax = {0.0f, 0.5f};
        bar.rect.pivot = {0.0f, 0.5f};
        float height = view.barHeight;
        if (view.bossLevel)
            height += MenuLevelProgressCellView::kBossHeightGrowth;
        else if (view.isCurrent)
            height += MenuLevelProgressCellView::kCurrentHeightGrowth;
        bar.rect.size = {cellWidth, height};
        bar.rect.position = {static_cast<float>(i) * (cellWidth + spacing), 0.0f};
        bar.cornerRadius = 3.0f;
        // Done wins over current for the fill, while the border below marks the current level
        // either way.
        bar.color = view.isDone ? view.doneColor : view.isCurrent ? view.currentColor : view.barColor;
        if (view.isCurrent) {
            bar.borderWidth = 2.0f;
            bar.borderColor = {242, 178, 52, 255};
        }
        if (view.bossIconShown) {
            auto& badge = bar.Add<engine::ui::Image>("BossBadge");
            badge.shape = engine::ui::Image::Shape::Ellipse;
            badge.rect.anchorMin = badge.rect.anchorMax = {0.5f, 0.0f};
            badge.rect.pivot = {0.5f, 1.0f};
            badge.rect.size = {14.0f, 14.0f};
            badge.color = view.isDone ? engine::Color{120, 220, 120, 255} : engine::Color{224, 72, 72, 255};
        }
    }
}

void GameScene::Update() {
    // Unscaled time keeps the fade, the prompts and the magazine moving while a tutorial hint
    // freezes the game. The boss bar below takes scaled time instead.
    const float dt = engine::Time::unscaledDeltaTime();
    if (engine::ui::Widget* black = blackScreen_.Get(); black && black->active()) {
        // Out over one second, easing in: slow at first, so the scene is drawn before it shows.
        fadeElapsed_ += dt;
        const float t = std::min(1.0f, fadeElapsed_ / kFadeInSeconds);
        // Half a second in, the opacity is still 1 - 0.0625 = 0.94; it falls to kReadyBlackAlpha
        // only after about 0.95 seconds.
        black->alpha = 1.0f - t * t * t * t;
        // A new fade needs fadeElapsed_ back at 0 as well as an active overlay, or t is 1 at once.
        if (t >= 1.0f) black->SetActive(false);
    }
    pulse_ += dt;
    // The opacity swings between 0.3 and 1, so the prompt never vanishes.
    if (engine::ui::Widget* prompt = tapToPlay_.Get())
        prompt->alpha = 0.65f + 0.35f * std::sin(pulse_ * 4.0f);
    if (engine::ui::Widget* hand = hand_.Get(); hand && isShowTutorial_)
        hand->scale = 1.0f + 0.12f * std::sin(pulse_ * 7.0f);
    capacityUI.Tick(dt);
    bossBar_.Tick(engine::Time::deltaTime());
    if (engine::ui::Image* front = bossFront_.Get()) front->fillAmount = bossBar_.front();
    if (engine::ui::Image* trail = bossTrail_.Get()) trail->fillAmount = bossBar_.trail();
}

}  // namespace slowshot
