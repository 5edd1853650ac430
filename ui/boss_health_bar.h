#pragma once

namespace slowshot {

/// The boss bar's two fills: a hit drops the front quickly and the trailing bar slowly, so the
/// player sees how much the hit took. Pure numbers; the HUD draws them.
class BossHealthBar {
public:
    /// Seconds per unit of fill the front and the trailing bar take to fall.
    static constexpr float kFrontSecondsPerFill = 0.5f;
    static constexpr float kTrailSecondsPerFill = 6.0f;

    /// currentHealth / health in 0..1; a boss without health (0 or less) reads as empty.
    static float Fraction(float currentHealth, float health);

    /// A hit: both fills head for the boss's fraction, each from where it stands now.
    void OnHit(float currentHealth, float health);
    /// Full again (a new fight).
    void Reset();
    /// Advances both fills by `dt` seconds.
    void Tick(float dt);

    float front() const { return front_.value; }
    float trail() const { return trail_.value; }
    /// How long the last hit's fall of each fill takes.
    float frontDuration() const { return front_.duration; }
    float trailDuration() const { return trail_.duration; }

private:
    struct Fall {
        float value = 1.0f;
        float from = 1.0f;
        float to = 1.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        void Start(float target, float secondsPerFill);
        void Tick(float dt);
    };
    Fall front_;
    Fall trail_;
};

}  // namespace slowshot
