/*
 * Watches the game manager each frame and, once a run is won or lost, fixes a message, waits out
 * the delay, then shows it and takes a tap. Update alone raises the prompt, and Draw follows its
 * flag. A tap after a win records the next level before the scene reloads; after a loss it only
 * reloads.
 */
#include "game/end_of_run_prompt.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/render/render_list.h"
#include "meta/level_selection.h"

namespace slowshot {
namespace {

constexpr engine::Color kBandColor{0, 0, 0, 150};
constexpr engine::Color kTextColor{255, 236, 170, 255};
constexpr float kTextSize = 30.0f;
constexpr float kBandHeight = 80.0f;
constexpr int kOrder = 1000;

}  // namespace

// The views point at string literals, so they stay valid for the whole process. None, or a value
// outside the enumeration, leaves the switch and gets the general sentence.
std::string_view EndOfRunPrompt::LoseText(LossCause cause) {
    switch (cause) {
        case LossCause::PlayerHit:
            return "You were hit. Tap to try again";
        case LossCause::PlayerStruck:
            return "Struck by lightning. Tap to try again";
        case LossCause::HostageHit:
            return "You hit a hostage! Tap to try again";
        case LossCause::HostageTrapped:
            return "A trap hit a hostage! Tap to try again";
        case LossCause::HostageBlasted:
            return "The blast hit a hostage! Tap to try again";
        case LossCause::BossSurvived:
            return "The boss still stands. Tap to try again";
        case LossCause::None:
            break;
    }
    return "The run is over. Tap to try again";
}

// Of 20 levels, 7 leads to 8 and 20 stays 20; a level already past the count is also kept.
int EndOfRunPrompt::NextLevel(int level, int levelCount) { return level < levelCount ? level + 1 : level; }

void EndOfRunPrompt::Update() {
    GameManager* gm = gameManager.Get();
    const bool over =
        gm && (gm->State() == GameManager::GameState::Win || gm->State() == GameManager::GameState::Lose);
    // The real win, lose and revive screens take over once the game has them.
    const IPopups& popups = scene().services->popups();
    const bool screens = popups.CanOpen("PopupGameWin") && popups.CanOpen("PopupGameLose");
    if (!over || screens) {
        // Clearing ended_ lets the next end take its own time and text.
        ended_ = shown_ = false;
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // Runs once per end, so the delay counts from one moment and the text stays as it was then.
    if (!ended_) {
        ended_ = true;
        endedAt_ = now;
        const int level = scene().services->user().level();
        text_ = gm->State() == GameManager::GameState::Win
                    ? "Level " + std::to_string(level) + " complete! Tap for the next level"
                    : std::string(LoseText(gm->lossCause()));
    }
    shown_ = now - endedAt_ >= delay;
    if (shown_ && engine::Input::GetMouseButtonDown()) Act(*gm);
}

void EndOfRunPrompt::Act(GameManager& gm) {
    if (gm.State() == GameManager::GameState::Win) {
        ICurrentUser& user = scene().services->user();
        const IMapManagerSeam* maps = gm.mapManager.Get();
        // Without a map manager the count equals the level, so NextLevel keeps the player on it.
        const int count = maps ? maps->levelCount() : user.level();
        LevelSelection::Choose(user.gameMode(), NextLevel(user.level(), count));
    }
    shown_ = false;
    gm.Reload();
}

void EndOfRunPrompt::Draw(engine::RenderList& list) {
    if (!shown_) return;
    const auto& device = engine::Device::Current();
    const float w = static_cast<float>(device.screenWidth);
    const float h = static_cast<float>(device.screenHeight);
    // Centres the band: at a height of 720 it spans 320 to 400.
    const float top = h * 0.5f - kBandHeight * 0.5f;
    const std::array<engine::Vec2, 4> band{
        {{0.0f, top}, {w, top}, {w, top + kBandHeight}, {0.0f, top + kBandHeight}}};
    list.Polygon(band, kBandColor, kOrder, engine::DrawSpace::Screen);
    list.Text({w * 0.5f, h * 0.5f}, text_, kTextSize, kTextColor, engine::TextAlign::Center, kOrder + 1,
              engine::DrawSpace::Screen);
}

}  // namespace slowshot
