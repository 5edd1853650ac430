#pragma once

namespace slowshot {

/// The one writer of the engine's time scale in the game. Slow motion eases toward a target; the
/// pause, the tutorial hint's freeze and the end of a run set the scale outright. The scene's input
/// manager owns the one instance (InputManager::timeScale()); nothing else calls
/// engine::Time::SetTimeScale (layercheck's house rules hold that).
class TimeScale {
public:
    /// Snap distance of the easing: closer than this, the scale takes the target exactly.
    static constexpr float kSnap = 0.01f;

    /// The scale slow motion eases toward.
    float target() const { return target_; }
    void SetTarget(float scale);

    /// One easing step: a critically damped move of the scale toward the target over `dt` scaled
    /// seconds with smoothing time `smoothTime`, keeping its rate in `velo`. Nothing while the
    /// scale is the target. Scaled time on purpose: a pause or a freeze (scale 0) holds.
    void Ease(float smoothTime, float& velo, float dt) const;

    /// Level set-up, the revive and the end screens: the target is 1 and so is the scale, at once.
    void Reset();
    /// The pause: remembers the scale, then stops time.
    void Pause();
    /// The end of the pause: the remembered scale again. Nothing when no pause stopped time (a pause
    /// and a resume asked for in one frame): the scale it would restore is an old one.
    void Resume();
    bool paused() const { return isPaused_; }
    /// The scale the last Pause remembered (1 before any).
    float pausedScale() const { return paused_; }
    /// A tutorial hint stops time while it shows.
    void Freeze();
    /// The hint is gone: straight to the target, without easing.
    void Unfreeze();

    /// A pause or a tutorial freeze holds time at 0: a scale of 0 then is not slow motion.
    bool stopped() const { return isPaused_ || isFrozen_; }
    /// The scale slow motion stands at: the engine's scale, or while time is stopped the scale it
    /// goes on at (the one the pause remembered, the target after a freeze).
    float slowMotionScale() const;

private:
    float target_ = 1.0f;
    float paused_ = 1.0f;
    bool isPaused_ = false;
    bool isFrozen_ = false;
};

}  // namespace slowshot
