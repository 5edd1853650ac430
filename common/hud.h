#pragma once

namespace slowshot {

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
    virtual void OnShowTutorial() = 0;
    virtual void OnEndTutorial() = 0;
    /// The magazine counter appears showing `capacity` (`CapacityUI.Show`).
    virtual void ShowCapacity(int capacity) = 0;
    /// A reload: the counter plays "Up" and shows `capacity`.
    virtual void ReloadCapacity(int capacity) = 0;
    /// A shot: the counter plays "Down" and shows `capacity` (never negative).
    virtual void CapacityDown(int capacity) = 0;
};

}  // namespace slowshot
