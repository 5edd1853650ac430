#pragma once

#include <cstdint>

namespace slowshot {

/// Which hint the tutorial overlay shows: each thing a level teaches says what to do with it.
enum class TutorialHint : uint8_t { Shoot, Barrel, SpikeTrap, ArcherTrap };

/// What the game flow and gameplay ask of the HUD and main menu of the game scene (`GameScene`):
/// the start prompt, the level caption and progress, the bars, the tutorial and the magazine
/// counter (`CapacityUI`).
class IHud {
public:
    /// Pips of the checkpoint bar: one per checkpoint and one for the level's end, so a map that
    /// shows the bar holds at most kProgressPips - 1 checkpoints (the map checks refuse more).
    static constexpr int kProgressPips = 10;

    virtual ~IHud() = default;

    /// The HUD finished its start-up, no popup shows and the fade-in is nearly done.
    virtual bool isReadyToPlay() const = 0;
    /// Shows or hides the tap-to-play prompt (`objTapToPlay`).
    virtual void SetTapToPlayActive(bool active) = 0;
    /// Shows or hides the level caption (`txtLevel`).
    virtual void SetLevelCaptionActive(bool active) = 0;
    virtual void MenuHide() = 0;
    virtual void TopShow() = 0;
    virtual void TopHide() = 0;
    virtual void OnUpdateLevelProgress() = 0;
    virtual void OnShowAllProgress() = 0;
    virtual void OnDisableLevelProgress() = 0;

    /// Whether the first-level tutorial is showing (`isShowTutorial`): an empty gun still fires.
    virtual bool isShowTutorial() const = 0;
    /// The level's tutorial opens (an enemy, barrel or trap on a tutorial level asks for it).
    virtual void OnShowTutorial(TutorialHint hint = TutorialHint::Shoot) = 0;
    virtual void OnEndTutorial() = 0;
    /// The magazine counter appears showing `capacity` (`CapacityUI.Show`).
    virtual void ShowCapacity(int capacity) = 0;
    /// A reload: the counter plays "Up" and shows `capacity`.
    virtual void ReloadCapacity(int capacity) = 0;
    /// A shot: the counter plays "Down" and shows `capacity` (never negative).
    virtual void CapacityDown(int capacity) = 0;

    /// A boss fight begins: the boss bar appears.
    virtual void ShowBossFight() = 0;
    /// The boss was hit: the bar falls to currentHealth / health, the front quickly, the trail slowly.
    virtual void OnBossHpProgress(float currentHealth, float health) = 0;
    /// The boss bar's front fill, 0..1 (`HPBoss`).
    virtual float HPBoss() const = 0;
};

}  // namespace slowshot
