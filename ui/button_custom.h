#pragma once

#include "common/game_mode.h"
#include "engine/core/object.h"
#include "meta/feature_unlock_config.h"

namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

namespace slowshot {

/// A menu button that belongs to a feature with an unlock level (`ButtonCustom`): it wears a
/// padlock and takes no press until the player has reached the feature's level.
struct ButtonCustom {
    FeatureID featureID = FeatureID::Story;
    engine::Handle<engine::ui::Button> targetButton;
    /// The padlock badge (`objLocked`), made on the button when it first locks.
    engine::Handle<engine::ui::Widget> objLocked;
    bool unlocked = true;

    /// Reads whether the feature is open for `level` in `mode` (no configuration: open) and sets the
    /// button's look and interactivity.
    void Start(const FeatureUnlockConfig* config, GameMode mode, int level);
};

}  // namespace slowshot
