#pragma once

#include "common/hud.h"
#include "common/services/stand_in.h"
#include "engine/core/component.h"

namespace slowshot {

/// The game scene's HUD until the interface is in the game: always ready to play, shows nothing,
/// and says so once in the log.
class HudStandIn final : public engine::Component, public IHud, StandIn {
public:
    HudStandIn() : StandIn("HUD: not in the game yet; no prompt, counter or tutorial is shown") {}
    bool isReadyToPlay() const override { return true; }
    void SetTapToPlayActive(bool) override { Say(); }
    void SetLevelCaptionActive(bool) override {}
    void MenuHide() override {}
    void TopShow() override {}
    void TopHide() override {}
    void OnUpdateLevelProgress() override {}
    void OnShowAllProgress() override {}
    void OnDisableLevelProgress() override {}
    bool isShowTutorial() const override { return false; }
    void OnShowTutorial(TutorialHint) override { Say(); }
    void OnEndTutorial() override {}
    void ShowCapacity(int) override { Say(); }
    void ReloadCapacity(int) override {}
    void CapacityDown(int) override {}
    void ShowBossFight() override {}
    void OnBossHpProgress(float, float) override {}
    float HPBoss() const override { return 1.0f; }
};

}  // namespace slowshot
