#pragma once

#include <string>
#include <string_view>

#include "common/loss_cause.h"
#include "common/scene_component.h"
#include "engine/core/object.h"
#include "game/game_manager.h"

namespace engine {
class RenderList;
}

namespace slowshot {

/// Until the win and lose screens exist, a run that ends would leave the player looking at a
/// frozen level. While the game has no win and lose screens, this says how the run ended (for a
/// loss, why: the game manager's LossCause) and, after a
/// short pause, takes a tap: a lost level is tried again, a won one goes on to the next level of
/// the mode (the last one is played again). It never writes the player's progress: the next level
/// is a level choice (LevelSelection), as the command line makes one.
class EndOfRunPrompt : public SceneComponent {
public:
    /// The scene's game manager.
    engine::Handle<GameManager> gameManager;
    /// Real seconds after the end before a tap counts, so a tap meant for the last shot is not taken.
    float delay = 1.0f;

    void Update() override;
    void Draw(engine::RenderList& list) override;

    /// Whether the prompt is up (the run has ended and the pause is over).
    bool shown() const { return shown_; }
    /// What the prompt says, e.g. "Level 3 complete! Tap for the next level".
    const std::string& text() const { return text_; }

    /// What a lost run's prompt says for `cause`, e.g. "You hit a hostage! Tap to try again".
    static std::string_view LoseText(LossCause cause);
    /// The level a win leads to: the next one of `levelCount`, or `level` itself after the last.
    static int NextLevel(int level, int levelCount);

private:
    void Act(GameManager& gm);

    bool ended_ = false;
    bool shown_ = false;
    double endedAt_ = 0.0;
    std::string text_;
};

}  // namespace slowshot
